// A file's or folder's own icon in the file manager (the desktop's
// "metadata::custom-icon" file attribute, set through gio).
#pragma once

#include <string>

namespace FileIcons {

// Shows the picture in iconFile as the icon of path; false when the desktop
// keeps no such attribute here.
bool SetCustomIcon(const std::string& path, const std::string& iconFile);

} // namespace FileIcons
