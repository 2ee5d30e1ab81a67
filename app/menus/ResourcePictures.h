// Pictures of the application's resources folder for the menu bar and the
// toolbar items. A file that cannot be opened gives nil and one log line
// naming it (one per file and run, however often it is asked for).
// GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Picture.h"

namespace ResourcePictures {

// The picture at the path below the resources folder ({"Icons", "Crop.png"}),
// opened anew at each call.
PictureRef Open(const std::vector<std::string>& path);
// The same, opened at the first call that finds it and handed out as that
// same picture from then on.
PictureRef Kept(const std::vector<std::string>& path);

} // namespace ResourcePictures
