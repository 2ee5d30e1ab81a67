// "CIVibrance" (inputAmount, -1 to 1, default 0): raises the saturation of
// the less saturated colours more than that of the saturated ones.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"

namespace {

class CIVibrance : public CIFilter {
protected:
  CIImageRef Output() const override {
    const float amount = static_cast<float>(InputNumber("inputAmount", 0));
    return CIPixelFilters::Map(InputImage(), [amount](Pixel32 p) {
      const float r = red(p), g = green(p), b = blue(p);
      const float mx = std::max({r, g, b}), avg = (r + g + b) / 3;
      // Pull towards (negative) or away from the strongest channel.
      const float t = (mx - avg) / 255.0f * (-3.0f * amount);
      auto ch = [&](float c) {
        return std::clamp(static_cast<int>(std::lround(c + (mx - c) * t)), 0, 255);
      };
      return makePixel(ch(r), ch(g), ch(b));
    });
  }
};

const bool registered =
    CIFilter::Register("CIVibrance", [] { return std::make_shared<CIVibrance>(); });

} // namespace
