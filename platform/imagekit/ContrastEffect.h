// Raising or lowering the contrast of a picture in place, about mid-grey 128.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

// value -100..100 (clamped), c = value * 2.55, f = 259 (c + 255) / (255 (259 - c)):
// out = 128 + f (in - 128), rounded and clamped. 0 changes nothing, -100 is flat grey 128,
// 100 multiplies the distance from 128 by 129.5.
void ContrastInPlace(Picture& picture, int32_t value, const Picture* mask = nullptr);

} // namespace ImageKit

class ContrastEffect {
public:
  // Nothing for a nil source, a depth other than 24 or 32, or a mask of another size.
  void ApplyInPlace(const PictureRef& source, int32_t value, const PictureRef& mask) const;
};
