// A layer laid over a picture through the layer's mask, as drawing it at its
// own size does, in one pass over the rows on every core.
#pragma once

#include <vector>

#include "platform/framework/Picture.h"

namespace ImageKit {

// The layer's top-left pixel goes to (x, y) of target; what falls outside
// target is cut off. Each pixel covered becomes the exact mask mix of the
// layer's pixel and its own: black in the mask takes the layer, white keeps
// target. A layer without a mask is copied whole.
void DrawThroughMask(Picture& target, const Picture& layer, int x = 0, int y = 0);

// Columns from..to-1 of a mask row that are white.
struct WhiteSpan {
  int from = 0, to = 0;
};
// The longest white run of each row of mask, for a colour laid again and
// again through it: white keeps the target, so the draw passes it by.
std::vector<WhiteSpan> WhiteSpans(const Picture& mask);
// A layer of one colour drawn through mask (target's size) as DrawThroughMask
// draws it, leaving alone each row's white span (from WhiteSpans of mask; one
// per row of target). Target's pixels there stay as they are, where the
// plain draw would make them opaque.
void DrawColourThroughMask(Picture& target, Pixel32 colour, const Picture& mask,
                           const std::vector<WhiteSpan>& white);

} // namespace ImageKit
