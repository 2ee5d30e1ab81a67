// A gamma per colour channel, applied in place.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

constexpr double kMinGamma = 0.2;
constexpr double kMaxGamma = 5.0;

// c -> min(255, round(255 (c / 255)^(1 / gamma))) per channel; false (and nothing
// changed) when a gamma lies outside kMinGamma..kMaxGamma.
bool GammaInPlace(Picture& picture, double red, double green, double blue,
                  const Picture* mask = nullptr);

} // namespace ImageKit

class GammaEffect {
public:
  double Red = 1, Green = 1, Blue = 1;
  // Nil: the whole picture changes.
  PictureRef Mask;
  // Nothing for a nil source, a depth other than 24 or 32, a mask of another
  // size or a gamma out of range.
  void ApplyInPlace(const PictureRef& source) const;
};
