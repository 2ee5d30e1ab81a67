// A picture covered with copies of a tile laid edge to edge from its top-left
// corner, the last row and column cut off at the edges.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// A new width by height picture.
PictureRef TilePicture(const Picture& tile, int width, int height);

} // namespace ImageKit
