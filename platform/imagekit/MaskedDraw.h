// A layer laid over a picture through the layer's mask, as drawing it at its
// own size does, in one pass over the rows on every core.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Picture.h"

namespace ImageKit {

// The layer's top-left pixel goes to (x, y) of target; what falls outside
// target is cut off. Each pixel covered becomes the exact mask mix of the
// layer's pixel and its own: black in the mask takes the layer, white keeps
// target. A layer without a mask is copied whole.
void DrawThroughMask(Picture& target, const Picture& layer, int x = 0, int y = 0);

// A grey mask of one byte a pixel, row after row: 255 keeps the target, 0
// takes what is drawn through it.
class GreyMask {
public:
  // Its pixels are not yet written.
  GreyMask(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t* Row(int y) { return grey_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint8_t* Row(int y) const {
    return grey_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }

private:
  int width_, height_;
  std::unique_ptr<uint8_t[]> grey_;
};

// Columns from..to-1 of a mask row that are white.
struct WhiteSpan {
  int from = 0, to = 0;
};
// The longest white run of each row of mask, for a colour laid again and
// again through it: white keeps the target, so the draw passes it by.
std::vector<WhiteSpan> WhiteSpans(const GreyMask& mask);
// A layer of one colour drawn through mask (target's size) as DrawThroughMask
// draws it through a mask of the same greys, leaving alone each row's white
// span (from WhiteSpans of mask; one per row of target). Target's pixels
// there stay as they are, where the plain draw would make them opaque.
void DrawColourThroughMask(Picture& target, Pixel32 colour, const GreyMask& mask,
                           const std::vector<WhiteSpan>& white);

} // namespace ImageKit
