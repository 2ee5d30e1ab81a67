#include "platform/imagekit/GrayscaleEffect.h"

#include <array>
#include <cmath>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// Per-channel products in 1/65536, so that a grey is three look-ups and a shift.
struct Weights {
  std::array<uint32_t, 256> r, g, b;
};

Weights weightsFor(int32_t type) {
  static const double kWeights[4][3] = {{0.299, 0.587, 0.114},
                                        {0.2126, 0.7152, 0.0722},
                                        {1 / 3.0, 1 / 3.0, 1 / 3.0},
                                        {0.3, 0.59, 0.11}};
  const double* w = kWeights[type >= 0 && type <= 3 ? type : 0];
  Weights t;
  for (int i = 0; i < 256; ++i) {
    t.r[i] = static_cast<uint32_t>(std::lround(w[0] * i * 65536));
    t.g[i] = static_cast<uint32_t>(std::lround(w[1] * i * 65536));
    t.b[i] = static_cast<uint32_t>(std::lround(w[2] * i * 65536));
  }
  return t;
}

void grey(const Picture& source, Picture& target, int32_t type, const Picture* mask) {
  const Weights t = weightsFor(type);
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    const int v = static_cast<int>(
        std::min<uint32_t>(255, (t.r[red(p)] + t.g[green(p)] + t.b[blue(p)] + 32768) >> 16));
    return makePixel(v, v, v);
  });
}

} // namespace

PictureRef GrayscalePicture(const Picture& source, int32_t type, const Picture* mask) {
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  grey(source, *out, type, mask);
  return out;
}

void GrayscaleInPlace(Picture& picture, int32_t type, const Picture* mask) {
  grey(picture, picture, type, mask);
}

} // namespace ImageKit

PictureRef GrayscaleEffect::Apply(const PictureRef& source, int32_t type,
                                  const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return nullptr;
  return ImageKit::GrayscalePicture(*source, type, mask.get());
}

void GrayscaleEffect::ApplyInPlace(const PictureRef& source, int32_t type,
                                   const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::GrayscaleInPlace(*source, type, mask.get());
}
