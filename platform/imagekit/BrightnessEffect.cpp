#include "platform/imagekit/BrightnessEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {

double Brightened(double level, int32_t value) {
  const double b = std::clamp(value, -100, 100) / 100.0;
  return b >= 0 ? level + (1 - level) * b : level * (1 + b);
}

void BrightnessInPlace(Picture& picture, int32_t value, const Picture* mask) {
  ChannelTable t;
  for (int i = 0; i < 256; ++i)
    t[i] =
        static_cast<uint8_t>(std::clamp(std::lround(Brightened(i / 255.0, value) * 255), 0L, 255L));
  ApplyTables(picture, picture, SameTables(t), mask);
}

} // namespace ImageKit

void BrightnessEffect::ApplyInPlace(const PictureRef& source, int32_t value,
                                    const PictureRef& mask) const {
  if (!ImageKit::Usable(source, mask))
    return;
  ImageKit::BrightnessInPlace(*source, value, mask.get());
}
