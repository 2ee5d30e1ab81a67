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
  bool orientationSwitch = false; // the document's Orientation 1: the axes swap
  int32_t rotation = 0;           // quarter turns clockwise, 0 to 3
  int32_t flip = 0;               // 0 none, 1 left to right, 2 top to bottom

  bool Identity() const { return !orientationSwitch && rotation % 4 == 0 && flip == 0; }
  // Whether the displayed picture's sides are the original's swapped.
  bool SidesSwap() const { return orientationSwitch != (rotation % 2 == 1); }
};

namespace CropFrame {
// The rectangle of the original where it lies on the displayed picture.
CropRect ToDisplayed(const CropRect& original, const CropTurn& turn);
// The inverse of ToDisplayed.
CropRect ToOriginal(const CropRect& displayed, const CropTurn& turn);
} // namespace CropFrame
