#include "platform/imagekit/TwoToneSplit.h"

#include <algorithm>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void TwoToneSplitInPlace(Picture& picture, const std::array<int, 256>& tone, Pixel32 dark,
                         Pixel32 light) {
  ChannelTable t{};
  for (int v = 0; v < 256; ++v)
    t[v] = static_cast<uint8_t>(clamp255(tone[v]));
  MapPixels(picture, picture, nullptr, [&t, dark, light](Pixel32 p) {
    return std::max({t[red(p)], t[green(p)], t[blue(p)]}) >= 128 ? light : dark;
  });
}

} // namespace ImageKit
