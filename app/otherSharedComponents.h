// Helpers shared across the program. So far those the lower subsystems call:
// alias resolution, the image save helper and the resources folder.
#pragma once

#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"

namespace otherSharedComponents {

// The item an alias (a symbolic link here) points to; the item itself when it
// is no alias, and the alias again when its target cannot be found, so that
// callers tell a broken alias by it still being one. Nil raises NilObjectException.
FolderItemRef resolveAlias(const FolderItemRef& item);

// Writes picture to file in the image type its name's extension stands for,
// at quality 0 to 1, with the program's metadata as the upload preferences
// ask. On failure shows the save-failed message and answers false.
bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality);

// The program's built-in content, worked out on first use and kept; the
// program quits when it cannot be had.
FolderItemRef ResourcesFolder();

} // namespace otherSharedComponents
