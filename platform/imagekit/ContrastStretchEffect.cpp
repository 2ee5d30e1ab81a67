#include "platform/imagekit/ContrastStretchEffect.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {

PictureRef ContrastStretchPicture(const Picture& source) {
  const ReadableRows in(source);
  const int w = source.Width();
  int lo = 255, hi = 0;
  std::mutex merge;
  ParallelRows(source.Height(), [&](int begin, int end) {
    int l = 255, h = 0;
    for (int y = begin; y < end; ++y) {
      const Pixel32* s = in[y];
      for (int x = 0; x < w; ++x) {
        const int r = red(s[x]), g = green(s[x]), b = blue(s[x]);
        l = std::min({l, r, g, b});
        h = std::max({h, r, g, b});
      }
    }
    std::lock_guard lock(merge);
    lo = std::min(lo, l);
    hi = std::max(hi, h);
  });
  PictureRef out = NewKitPicture(w, source.Height());
  ChannelTable t;
  for (int i = 0; i < 256; ++i)
    t[i] =
        hi > lo
            ? static_cast<uint8_t>(std::clamp(std::lround((i - lo) * 255.0 / (hi - lo)), 0L, 255L))
            : static_cast<uint8_t>(i);
  ApplyTables(source, *out, SameTables(t), nullptr);
  return out;
}

} // namespace ImageKit

PictureRef ContrastStretchEffect::Apply(const PictureRef& source) const {
  if (!ImageKit::Usable(source))
    return nullptr;
  return ImageKit::ContrastStretchPicture(*source);
}
