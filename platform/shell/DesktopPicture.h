// The desktop's background picture, set through the tool of the desktop that
// XDG_CURRENT_DESKTOP names: gsettings for GNOME, Cinnamon and MATE,
// plasma-apply-wallpaperimage for KDE Plasma, xfconf-query for every
// monitor's picture of XFCE. Each tool gets its arguments as a list and runs
// to its end; what it prints is not read.
#pragma once

#include <string>

namespace DesktopPicture {

enum class Desktop { kUnknown, kGnome, kCinnamon, kMate, kPlasma, kXfce };

// The first entry of the colon-separated list desktops (XDG_CURRENT_DESKTOP's
// form, compared without regard to case) that this can set.
Desktop FromName(const std::string& desktops);
// The desktop this session runs.
Desktop Current();

// Makes the file at path the background of desktop; false for kUnknown,
// and nothing runs then.
bool Set(Desktop desktop, const std::string& path);

} // namespace DesktopPicture
