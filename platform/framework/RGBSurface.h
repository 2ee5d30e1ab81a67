// Per-pixel access to a picture, as the framework's RGBSurface.
#pragma once

#include <array>

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

class RGBSurface {
public:
  explicit RGBSurface(Picture& picture) : picture_(&picture) {}

  // Reading outside the picture gives black; writing outside is ignored.
  Color Pixel(int x, int y) const;
  void Pixel(int x, int y, const Color& c);

  // Every channel through one map, or each channel through its own.
  void Transform(const std::array<int, 256>& map);
  void Transform(const std::array<int, 256>& redMap, const std::array<int, 256>& greenMap,
                 const std::array<int, 256>& blueMap);
  // Fills the 4-connected area of pixels equal to the one at (x, y).
  void FloodFill(int x, int y, const Color& c);

  int Width() const { return picture_->Width(); }
  int Height() const { return picture_->Height(); }

private:
  Picture* picture_;
};
