// A layer laid over a picture through the layer's mask, as drawing it at its
// own size does, in one pass over the rows on every core.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// The layer's top-left pixel goes to (x, y) of target; what falls outside
// target is cut off. Each pixel covered becomes the exact mask mix of the
// layer's pixel and its own: black in the mask takes the layer, white keeps
// target. A layer without a mask is copied whole.
void DrawThroughMask(Picture& target, const Picture& layer, int x = 0, int y = 0);

} // namespace ImageKit
