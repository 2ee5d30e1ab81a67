#include "platform/imagekit/InvertEffect.h"

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef InvertPicture(const Picture& source, const Picture* mask) {
  const int w = source.Width(), h = source.Height();
  if (mask && (mask->Width() != w || mask->Height() != h))
    mask = nullptr;
  PictureRef out = NewKitPicture(w, h);
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* in = source.constScanLine(y);
      Pixel32* o = out->scanLine(y);
      if (mask) {
        const Pixel32* m = mask->constScanLine(y);
        for (int x = 0; x < w; ++x)
          o[x] = maskMixPixel(in[x] ^ 0x00FFFFFFu, in[x], maskValue(m[x]));
      } else {
        for (int x = 0; x < w; ++x)
          o[x] = (in[x] ^ 0x00FFFFFFu) | 0xFF000000u;
      }
    }
  });
  return out;
}

} // namespace ImageKit

PictureRef InvertEffect::Apply(const PictureRef& source, const PictureRef& mask) const {
  return source ? ImageKit::InvertPicture(*source, mask.get()) : nullptr;
}
