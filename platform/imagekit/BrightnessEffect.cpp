#include "platform/imagekit/BrightnessEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

void BrightnessInPlace(Picture& picture, int32_t value, const Picture* mask) {
  const double b = std::clamp(value, -100, 100) / 100.0;
  ChannelTable t;
  for (int i = 0; i < 256; ++i) {
    const double c = i / 255.0;
    const double v = b >= 0 ? c + (1 - c) * b : c * (1 + b);
    t[i] = static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
  }
  ApplyTables(picture, picture, SameTables(t), mask);
}

} // namespace ImageKit

void BrightnessEffect::ApplyInPlace(const PictureRef& source, int32_t value,
                                    const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::BrightnessInPlace(*source, value, mask.get());
}
