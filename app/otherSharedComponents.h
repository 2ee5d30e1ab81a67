// Helpers shared across the program. So far those the lower subsystems call
// (alias resolution, the image save helper, the resources folder) and the
// mouse press state the HUD windows share.
#pragma once

#include <string>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

namespace otherSharedComponents {

// The item an alias (a symbolic link here) points to; the item itself when it
// is no alias, and the alias again when its target cannot be found, so that
// callers tell a broken alias by it still being one. Nil raises NilObjectException.
FolderItemRef resolveAlias(const FolderItemRef& item);

// Writes picture to file in the image type its name's extension stands for,
// at quality 0 to 1, with the program's metadata as the upload preferences
// ask. On failure shows the save-failed message and answers false.
bool SaveImage(const PictureRef& picture, const FolderItemRef& file, double quality);

// The state of the one mouse press under way in the HUD windows and their
// scroll bars (GUI thread only): empty (reads 0) at start, -1 no press,
// 0 moving (or dragging a scroll bar), 1 close box pressed, 2 resizing.
extern Variant MouseDownTag;
// While moving, the press point in window coordinates; while resizing the
// window's Left and Top at the press.
extern CGPoint MouseDownLoc;

// The program's built-in content, worked out on first use and kept; the
// program quits when it cannot be had.
FolderItemRef ResourcesFolder();

} // namespace otherSharedComponents
