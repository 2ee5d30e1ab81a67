#include "platform/imagekit/GammaEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {
namespace {

ChannelTable gammaTable(double gamma) {
  ChannelTable t;
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<uint8_t>(std::min(255L, std::lround(255 * std::pow(i / 255.0, 1 / gamma))));
  return t;
}

bool inRange(double g) {
  return g >= kMinGamma && g <= kMaxGamma;
}

} // namespace

bool GammaInPlace(Picture& picture, double r, double g, double b, const Picture* mask) {
  if (!inRange(r) || !inRange(g) || !inRange(b))
    return false;
  ApplyTables(picture, picture, {gammaTable(r), gammaTable(g), gammaTable(b)}, mask);
  return true;
}

} // namespace ImageKit

void GammaEffect::ApplyInPlace(const PictureRef& source) const {
  if (!ImageKit::Usable(source, Mask))
    return;
  ImageKit::GammaInPlace(*source, Red, Green, Blue, Mask.get());
}
