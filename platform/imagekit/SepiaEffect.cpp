#include "platform/imagekit/SepiaEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// Products of each input channel with each matrix entry, in 1/65536.
struct Matrix {
  std::array<std::array<int32_t, 256>, 9> t;
};

Matrix matrixFor(int32_t value) {
  const double a = std::clamp(value, 0, 100) / 100.0, n = 1 - a;
  const double m[9] = {0.393 + 0.607 * n, 0.769 * a, 0.189 * a, 0.349 * a,        0.686 + 0.314 * n,
                       0.168 * a,         0.272 * a, 0.534 * a, 0.131 + 0.869 * n};
  Matrix mx;
  for (int k = 0; k < 9; ++k)
    for (int i = 0; i < 256; ++i)
      mx.t[k][i] = static_cast<int32_t>(std::lround(m[k] * i * 65536));
  return mx;
}

void tone(const Picture& source, Picture& target, int32_t value, const Picture* mask) {
  const Matrix mx = matrixFor(value);
  const auto& t = mx.t;
  MapPixels(source, target, mask, [&t](Pixel32 p) {
    const int r = red(p), g = green(p), b = blue(p);
    auto ch = [&](int row) {
      return clamp255((t[row * 3][r] + t[row * 3 + 1][g] + t[row * 3 + 2][b] + 32768) >> 16);
    };
    return makePixel(ch(0), ch(1), ch(2));
  });
}

} // namespace

PictureRef SepiaPicture(const Picture& source, int32_t value, const Picture* mask) {
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  tone(source, *out, value, mask);
  return out;
}

void SepiaInPlace(Picture& picture, int32_t value, const Picture* mask) {
  tone(picture, picture, value, mask);
}

} // namespace ImageKit

PictureRef SepiaEffect::Apply(const PictureRef& source, int32_t value,
                              const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return nullptr;
  return ImageKit::SepiaPicture(*source, value, mask.get());
}

void SepiaEffect::ApplyInPlace(const PictureRef& source, int32_t value,
                               const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::SepiaInPlace(*source, value, mask.get());
}
