#include "platform/imagekit/RowBands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void FillRowBands(Picture& picture, const std::vector<RowBand>& bands, Pixel32 colour) {
  const int h = picture.Height(), w = picture.Width();
  // Per row: what is kept of the pixel and what the colour adds to each
  // channel, c' = c * keep + add, composed over the bands in order.
  std::vector<double> keep(static_cast<size_t>(h), 1.0);
  std::vector<double> addR(static_cast<size_t>(h), 0.0), addG(addR), addB(addR);
  const double cr = red(colour), cg = green(colour), cb = blue(colour);
  for (const RowBand& b : bands) {
    if (!(b.height > 0) || !std::isfinite(b.top) || !std::isfinite(b.height))
      continue;
    const double a = std::clamp(b.opacity, 0.0, 1.0);
    const double top = b.top, bottom = b.top + b.height;
    const int first = std::max(0, static_cast<int>(std::floor(top)));
    const int last = std::min(h - 1, static_cast<int>(std::ceil(bottom)) - 1);
    for (int y = first; y <= last; ++y) {
      const double cover = std::min(bottom, y + 1.0) - std::max(top, static_cast<double>(y));
      if (cover <= 0)
        continue;
      const double k = a * std::min(1.0, cover);
      const size_t i = static_cast<size_t>(y);
      keep[i] *= 1 - k;
      addR[i] = addR[i] * (1 - k) + cr * k;
      addG[i] = addG[i] * (1 - k) + cg * k;
      addB[i] = addB[i] * (1 - k) + cb * k;
    }
  }
  const WritableRows rows(picture);
  ParallelRows(h, [&](int begin, int end) {
    std::array<uint8_t, 256> mr{}, mg{}, mb{};
    for (int y = begin; y < end; ++y) {
      const size_t i = static_cast<size_t>(y);
      if (keep[i] == 1.0 && addR[i] == 0 && addG[i] == 0 && addB[i] == 0)
        continue;
      for (int v = 0; v < 256; ++v) {
        mr[v] = static_cast<uint8_t>(clamp255(static_cast<int>(v * keep[i] + addR[i] + 0.5)));
        mg[v] = static_cast<uint8_t>(clamp255(static_cast<int>(v * keep[i] + addG[i] + 0.5)));
        mb[v] = static_cast<uint8_t>(clamp255(static_cast<int>(v * keep[i] + addB[i] + 0.5)));
      }
      Pixel32* row = rows[y];
      for (int x = 0; x < w; ++x) {
        const Pixel32 p = row[x];
        row[x] = makePixel(mr[red(p)], mg[green(p)], mb[blue(p)]);
      }
    }
  });
}

} // namespace ImageKit
