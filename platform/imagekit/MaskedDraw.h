// A layer laid over a picture through the layer's mask, as drawing it at its
// own size does, in one pass over the rows on every core.
#pragma once

#include <array>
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

// A grey mask of one byte a pixel: 255 keeps the target, 0 takes what is
// drawn through it. A mask made about a centre (cx, cy) is the same on both
// sides of it: pixel x of a row is pixel 2 cx - 1 - x, and row y is row
// 2 cy - 1 - y, wherever both lie in the mask. Only the rest is stored (a
// quarter of a mask centred on its picture); the centre (0, 0) stores all.
class GreyMask {
public:
  // Its pixels are not yet written. A centre outside the mask counts as at
  // its nearest edge.
  GreyMask(int width, int height, int cx = 0, int cy = 0);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The stored rows, StoredWidth() pixels each: pixel i of stored row r is
  // pixel (StoredX(i), StoredY(r)) of the mask.
  int StoredWidth() const { return storedWidth_; }
  int StoredHeight() const { return storedHeight_; }
  int StoredX(int i) const { return i < cx_ ? i : i + cx_; }
  int StoredY(int r) const { return r < cy_ ? r : r + cy_; }
  uint8_t* Stored(int r) { return grey_.get() + static_cast<size_t>(r) * storedWidth_; }
  const uint8_t* Stored(int r) const { return grey_.get() + static_cast<size_t>(r) * storedWidth_; }
  // The rows made of stored row r: StoredY(r), and its mirror or -1 when it has none.
  std::array<int, 2> RowsOf(int r) const {
    return {StoredY(r), r < cy_ && 2 * cy_ - 1 - r < height_ ? 2 * cy_ - 1 - r : -1};
  }
  // The stored row that makes row y.
  int StoredRowOf(int y) const { return y < cy_ ? y : y < 2 * cy_ ? 2 * cy_ - 1 - y : y - cy_; }
  // Row y, whole: the stored row itself where no column is mirrored, else
  // written out into buffer (Width() bytes).
  const uint8_t* Row(int y, uint8_t* buffer) const;

private:
  int width_, height_, cx_, cy_, storedWidth_, storedHeight_;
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
