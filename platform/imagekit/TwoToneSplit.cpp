#include "platform/imagekit/TwoToneSplit.h"

#include <algorithm>

#include "platform/framework/ParallelRows.h"

namespace ImageKit {

void TwoToneSplitInPlace(Picture& picture, const std::array<int, 256>& tone, Pixel32 dark,
                         Pixel32 light) {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v)
    t[v] = static_cast<uint8_t>(clamp255(tone[v]));
  const int w = picture.Width();
  uchar* const bits = picture.image().bits(); // detached here, before the workers
  const size_t stride = static_cast<size_t>(picture.image().bytesPerLine());
  ParallelRows(picture.Height(), [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = reinterpret_cast<Pixel32*>(bits + static_cast<size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const Pixel32 p = row[x];
        const int v = std::max({t[red(p)], t[green(p)], t[blue(p)]});
        row[x] = v >= 128 ? light : dark;
      }
    }
  });
}

} // namespace ImageKit
