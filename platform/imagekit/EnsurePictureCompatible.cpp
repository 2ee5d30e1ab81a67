#include "platform/imagekit/EnsurePictureCompatible.h"

#include "platform/imagekit/GrayscaleEffect.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

PictureRef EnsurePictureCompatible(const PictureRef& source) {
  if (!source)
    return nullptr;
  PictureRef out;
  if (source->Depth() == 1) {
    out = ImageKit::GrayscalePicture(*source, 0);
    ImageKit::MapPixels(*out, *out, nullptr, [](Pixel32 p) {
      return red(p) >= 128 ? makePixel(255, 255, 255) : makePixel(0, 0, 0);
    });
  } else {
    out = ImageKit::CopyPixels(*source);
  }
  out->HorizontalResolution = source->HorizontalResolution;
  out->VerticalResolution = source->VerticalResolution;
  if (source->HasMask())
    out->SetMask(source->Mask()->Clone());
  return out;
}
