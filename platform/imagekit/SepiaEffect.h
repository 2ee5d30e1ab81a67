// Sepia toning by the W3C filter-effects sepia matrix.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

// value 0..100 (clamped) is the amount a = value / 100 of the matrix, mixed with the identity:
//   R' = (0.393 + 0.607 (1-a)) R + 0.769 a G + 0.189 a B
//   G' = 0.349 a R + (0.686 + 0.314 (1-a)) G + 0.168 a B
//   B' = 0.272 a R + 0.534 a G + (0.131 + 0.869 (1-a)) B, rounded and clamped.
// 0 changes nothing, 100 is the full sepia tone.
PictureRef SepiaPicture(const Picture& source, int32_t value, const Picture* mask = nullptr);
void SepiaInPlace(Picture& picture, int32_t value, const Picture* mask = nullptr);

} // namespace ImageKit

class SepiaEffect {
public:
  // Nil (or nothing) for a nil source, a depth other than 24 or 32, or a mask of another size.
  PictureRef Apply(const PictureRef& source, int32_t value, const PictureRef& mask) const;
  void ApplyInPlace(const PictureRef& source, int32_t value, const PictureRef& mask) const;
};
