#include "platform/imagekit/InvertEffect.h"

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {
Pixel32 negative(Pixel32 p) {
  return (p ^ 0x00FFFFFFu) | 0xFF000000u;
}
} // namespace

PictureRef InvertPicture(const Picture& source, const Picture* mask) {
  if (!MaskFits(source, mask))
    mask = nullptr;
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  MapPixels(source, *out, mask, negative);
  return out;
}

void InvertInPlace(Picture& picture, const Picture* mask) {
  MapPixels(picture, picture, mask, negative);
}

} // namespace ImageKit

PictureRef InvertEffect::Apply(const PictureRef& source, const PictureRef& mask) const {
  return source ? ImageKit::InvertPicture(*source, mask.get()) : nullptr;
}

void InvertEffect::ApplyInPlace(const PictureRef& source, const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::InvertInPlace(*source, mask.get());
}
