// Turning a picture grey by its HSL lightness.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// Every channel becomes (max + min) / 2 of the pixel's red, green and blue, rounded down.
PictureRef DesaturatePicture(const Picture& source);
void DesaturateInPlace(Picture& picture, const Picture* mask = nullptr);

} // namespace ImageKit

class DesaturateEffect {
public:
  // Nil (or nothing) for a nil source, a depth other than 24 or 32, or a mask of another size.
  PictureRef Apply(const PictureRef& source) const;
  void ApplyInPlace(const PictureRef& source, const PictureRef& mask) const;
};
