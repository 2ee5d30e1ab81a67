// Lightening or darkening a picture in place.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

// value -100..100 (clamped) as b = value / 100, on channels c in 0..1:
// b >= 0: c + (1 - c) * b; b < 0: c * (1 + b). 0 changes nothing, 100 is white, -100 black.
void BrightnessInPlace(Picture& picture, int32_t value, const Picture* mask = nullptr);
// The same for one level in 0..1, unrounded.
double Brightened(double level, int32_t value);

} // namespace ImageKit

class BrightnessEffect {
public:
  // Nothing for a nil source, a depth other than 24 or 32, or a mask of another size.
  void ApplyInPlace(const PictureRef& source, int32_t value, const PictureRef& mask) const;
};
