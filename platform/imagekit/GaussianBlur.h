// Gaussian blur with the edge pixels repeated outward, so that the borders
// keep their colour. Small sigmas use the exact kernel; larger ones a
// recursive filter that follows the Gaussian closely at a cost per pixel that
// does not grow with sigma.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// A new picture of the same size; sigma 0 or less (or NaN) copies.
PictureRef GaussianBlurPicture(const Picture& source, double sigma);

} // namespace ImageKit

// The kit's blur object: the radius is the Gaussian's standard deviation.
class GaussianBlur {
public:
  explicit GaussianBlur(int radius = 1) : Radius(radius) {}
  int Radius;
  // Nil for a nil source.
  PictureRef ApplyEffect(const PictureRef& source) const;
};
