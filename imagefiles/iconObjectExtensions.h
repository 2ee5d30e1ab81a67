// Icon objects of files: an icon file read as one, the icon the file
// manager shows for an item, the application's own icon and the named
// icons of the system's core types.
#pragma once

#include <string>

#include "imagefiles/iconObject.h"

namespace iconObjectExtensions {

// The item read as an icns or ico file; nil when the read fails.
iconObjectRef OpenAsIcon(const FolderItemRef& item);
// The item's own icon; never nil, empty when the item has none to be had.
iconObjectRef Icon(const FolderItemRef& item);
// The program's icon: as a picture at its largest size for -1, else
// stretched to size; nil when there is none.
PictureRef ApplicationIcon(int size);
// The icon file name + ".icns" of the system's core types bundle; nil when
// the file is not there or cannot be read. Without the bundle, the theme's
// icon of the same meaning, nil for a name that has none.
iconObjectRef LeopardIcon(const std::string& name);

} // namespace iconObjectExtensions
