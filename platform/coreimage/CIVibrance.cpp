// "CIVibrance" (inputAmount, -1 to 1, default 0): raises the saturation of
// the less saturated colours more than that of the saturated ones.
#include <algorithm>
#include <cmath>

#include "platform/coreimage/CIFilter.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace {

class CIVibrance : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage();
    if (!in || !in->pixels())
      return in;
    const float amount = static_cast<float>(InputNumber("inputAmount", 0));
    const Picture& src = *in->pixels();
    PictureRef out = ImageKit::NewKitPicture(src.Width(), src.Height());
    ParallelRows(src.Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32* s = src.constScanLine(y);
        Pixel32* o = out->scanLine(y);
        for (int x = 0; x < src.Width(); ++x) {
          const float r = red(s[x]), g = green(s[x]), b = blue(s[x]);
          const float mx = std::max({r, g, b}), avg = (r + g + b) / 3;
          // Pull towards (negative) or away from the strongest channel.
          const float t = (mx - avg) / 255.0f * (-3.0f * amount);
          auto ch = [&](float c) {
            return std::clamp(static_cast<int>(std::lround(c + (mx - c) * t)), 0, 255);
          };
          o[x] = makePixel(ch(r), ch(g), ch(b));
        }
      }
    });
    auto result = CIImage::FromPicture(out, in->originX(), in->originY());
    return in->clamped() ? CIImage::Clamped(result) : result;
  }
};

const bool registered =
    CIFilter::Register("CIVibrance", [] { return std::make_shared<CIVibrance>(); });

} // namespace
