#include "platform/imagekit/ConvolutionEffect.h"

#include <algorithm>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef Convolve3x3(const Picture& source, const std::array<int, 9>& k, int divisor, int offset,
                       const Picture* mask) {
  const int w = source.Width(), h = source.Height();
  if (divisor == 0)
    divisor = 1;
  PictureRef out = NewKitPicture(w, h);
  const WritableRows o(*out);
  const ReadableRows in(source);
  const std::optional<ReadableRows> m = mask ? std::optional(ReadableRows(*mask)) : std::nullopt;
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Pixel32* rows[3] = {in[std::max(y - 1, 0)], in[y], in[std::min(y + 1, h - 1)]};
      Pixel32* dst = o[y];
      for (int x = 0; x < w; ++x) {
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
        const Pixel32 e = makePixel(clamp255(r / divisor + offset), clamp255(g / divisor + offset),
                                    clamp255(b / divisor + offset));
        dst[x] = m ? maskMixPixel(e, rows[1][x], maskValue((*m)[y][x])) : e;
      }
    }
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
