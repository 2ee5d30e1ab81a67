#include "platform/imagekit/ContrastEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void ContrastInPlace(Picture& picture, int32_t value, const Picture* mask) {
  const double c = std::clamp(value, -100, 100) * 2.55;
  const double f = 259 * (c + 255) / (255 * (259 - c));
  ChannelTable t;
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<uint8_t>(std::clamp(std::lround(128 + f * (i - 128)), 0L, 255L));
  ApplyTables(picture, picture, SameTables(t), mask);
}

} // namespace ImageKit

void ContrastEffect::ApplyInPlace(const PictureRef& source, int32_t value,
                                  const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::ContrastInPlace(*source, value, mask.get());
}
