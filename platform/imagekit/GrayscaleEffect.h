// Turning a picture grey by one of four weightings of red, green and blue.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

// grey = round(wr R + wg G + wb B) by type: 0 Rec. 601 (0.299, 0.587, 0.114),
// 1 Rec. 709 (0.2126, 0.7152, 0.0722), 2 the plain average (1/3 each),
// 3 the weighted average (0.3, 0.59, 0.11). Any other type counts as 0.
PictureRef GrayscalePicture(const Picture& source, int32_t type, const Picture* mask = nullptr);
void GrayscaleInPlace(Picture& picture, int32_t type, const Picture* mask = nullptr);

} // namespace ImageKit

class GrayscaleEffect {
public:
  // Nil (or nothing) for a nil source, a depth other than 24 or 32, or a mask of another size.
  PictureRef Apply(const PictureRef& source, int32_t type, const PictureRef& mask) const;
  void ApplyInPlace(const PictureRef& source, int32_t type, const PictureRef& mask) const;
};
