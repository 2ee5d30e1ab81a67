#include "platform/imagekit/DesaturateEffect.h"

#include <algorithm>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

Pixel32 lightness(Pixel32 p) {
  const int r = red(p), g = green(p), b = blue(p);
  const int v = (std::max({r, g, b}) + std::min({r, g, b})) >> 1;
  return makePixel(v, v, v);
}

} // namespace

PictureRef DesaturatePicture(const Picture& source) {
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  MapPixels(source, *out, nullptr, lightness);
  return out;
}

void DesaturateInPlace(Picture& picture, const Picture* mask) {
  MapPixels(picture, picture, mask, lightness);
}

} // namespace ImageKit

PictureRef DesaturateEffect::Apply(const PictureRef& source) const {
  if (!ImageKit::Usable(source))
    return nullptr;
  return ImageKit::DesaturatePicture(*source);
}

void DesaturateEffect::ApplyInPlace(const PictureRef& source, const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::DesaturateInPlace(*source, mask.get());
}
