#include "platform/imagekit/ConvolutionEffect.h"

#include <algorithm>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

namespace {

struct Kernel3x3 {
  const std::array<int, 9>& k;
  int divisor, offset;
};

// One row of the convolution, edge pixels repeated outwards; a divisor D
// other than 0 is the kernel's own, known here so that the division is a shift.
template <int D, bool Masked>
void convolveRow(const Pixel32* const rows[3], Pixel32* dst, int w, const Kernel3x3& c,
                 const Pixel32* maskRow) {
  const std::array<int, 9>& k = c.k;
  const int divisor = D != 0 ? D : c.divisor, offset = c.offset;
  const auto finish = [&](int r, int g, int b, int x) {
    const Pixel32 e = makePixel(clamp255(r / divisor + offset), clamp255(g / divisor + offset),
                                clamp255(b / divisor + offset));
    dst[x] = Masked ? maskMixPixel(e, rows[1][x], maskValue(maskRow[x])) : e;
  };
  const auto clamped = [&](int x) {
    const int xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
    int r = 0, g = 0, b = 0;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const Pixel32 p = rows[j][xs[i]];
        const int weight = k[j * 3 + i];
        r += weight * red(p);
        g += weight * green(p);
        b += weight * blue(p);
      }
    finish(r, g, b, x);
  };
  clamped(0);
  const Pixel32 *a = rows[0], *m = rows[1], *z = rows[2];
  const int k0 = k[0], k1 = k[1], k2 = k[2], k3 = k[3], k4 = k[4], k5 = k[5], k6 = k[6], k7 = k[7],
            k8 = k[8];
  for (int x = 1; x < w - 1; ++x) {
    const auto sum = [&](auto channel) {
      return k0 * channel(a[x - 1]) + k1 * channel(a[x]) + k2 * channel(a[x + 1]) +
             k3 * channel(m[x - 1]) + k4 * channel(m[x]) + k5 * channel(m[x + 1]) +
             k6 * channel(z[x - 1]) + k7 * channel(z[x]) + k8 * channel(z[x + 1]);
    };
    finish(sum(red), sum(green), sum(blue), x);
  }
  if (w > 1)
    clamped(w - 1);
}

template <int D, bool Masked>
void convolveRows(const ReadableRows& in, const WritableRows& o, const ReadableRows* mask, int w,
                  int h, const Kernel3x3& c, int begin, int end) {
  for (int y = begin; y < end; ++y) {
    const Pixel32* rows[3] = {in[std::max(y - 1, 0)], in[y], in[std::min(y + 1, h - 1)]};
    convolveRow<D, Masked>(rows, o[y], w, c, Masked ? (*mask)[y] : nullptr);
  }
}

} // namespace

PictureRef Convolve3x3(const Picture& source, const std::array<int, 9>& k, int divisor, int offset,
                       const Picture* mask) {
  const int w = source.Width(), h = source.Height();
  if (divisor == 0)
    divisor = 1;
  PictureRef out = NewKitPicture(w, h);
  const WritableRows o(*out);
  const ReadableRows in(source);
  const std::optional<ReadableRows> m = mask ? std::optional(ReadableRows(*mask)) : std::nullopt;
  const Kernel3x3 c{k, divisor, offset};
  const ReadableRows* mr = m ? &*m : nullptr;
  ParallelRows(h, [&](int begin, int end) {
    if (mr)
      convolveRows<0, true>(in, o, mr, w, h, c, begin, end);
    else if (divisor == 4)
      convolveRows<4, false>(in, o, mr, w, h, c, begin, end);
    else if (divisor == 1)
      convolveRows<1, false>(in, o, mr, w, h, c, begin, end);
    else
      convolveRows<0, false>(in, o, mr, w, h, c, begin, end);
  });
  return out;
}

PictureRef SharpenPicture(const Picture& source, const Picture* mask) {
  return Convolve3x3(source, {-1, -2, -1, -2, 16, -2, -1, -2, -1}, 4, 0, mask);
}

PictureRef EmbossPicture(const Picture& source, const Picture* mask) {
  return Convolve3x3(source, {-1, 0, -1, 0, 4, 0, -1, 0, -1}, 1, 127, mask);
}

} // namespace ImageKit

PictureRef ConvolutionEffect::Sharpen(const PictureRef& source, const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return nullptr;
  return ImageKit::SharpenPicture(*source, mask.get());
}

PictureRef ConvolutionEffect::Emboss(const PictureRef& source, const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return nullptr;
  return ImageKit::EmbossPicture(*source, mask.get());
}
