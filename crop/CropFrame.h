// The crop rectangle in the two pictures it is measured on: the original,
// which the document stores its fractions of, and the displayed picture, the
// original as the document turns it (orientation switch, quarter turns,
// flip, in that order), which the crop tool shows and edits.
#pragma once

#include <cstdint>

struct CropRect {
  double x = 0, y = 0, w = 0, h = 0;
};

struct CropTurn {
  bool orientationSwitch = false; // the document's Orientation 1: the sides swap
  int32_t rotation = 0;           // quarter turns clockwise, 0 to 3
  int32_t flip = 0;               // 0 none, 1 left to right, 2 top to bottom
  // The original's size in pixels: the orientation switch shows the middle
  // of what it turns, as wide as the turned picture's sides ask.
  int32_t width = 0, height = 0;

  bool Identity() const { return !orientationSwitch && rotation % 4 == 0 && flip == 0; }
  // Whether the displayed picture's sides are the original's swapped.
  bool SidesSwap() const { return orientationSwitch != (rotation % 2 == 1); }
};

namespace CropFrame {
// Where the part of the original that the rectangle keeps, once turned, lies
// on the displayed picture. With the orientation switch that part can reach
// past the displayed picture's edges.
CropRect ToDisplayed(const CropRect& original, const CropTurn& turn);
// The rectangle of the original that keeps exactly the displayed rectangle;
// the inverse of ToDisplayed. Where the switch would need more than the
// original holds, the rectangle shrinks about its centre until it fits, and
// keeps the middle of the displayed rectangle.
CropRect ToOriginal(const CropRect& displayed, const CropTurn& turn);
} // namespace CropFrame
