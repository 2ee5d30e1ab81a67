// "CIColorControls" (inputSaturation 1, inputBrightness 0, inputContrast 1): on
// channels 0..1, first c = Y + saturation (c - Y) with Y the Rec. 709 luma
// 0.2126 R + 0.7152 G + 0.0722 B, then c + brightness, then (c - 0.5) contrast + 0.5.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"

namespace {

class CIColorControls : public CIFilter {
protected:
  CIImageRef Output() const override {
    const float s = static_cast<float>(InputNumber("inputSaturation", 1));
    const float b = static_cast<float>(InputNumber("inputBrightness", 0));
    const float k = static_cast<float>(InputNumber("inputContrast", 1));
    return CIPixelFilters::Map(InputImage(), [=](Pixel32 p) {
      const float r = red(p) / 255.0f, g = green(p) / 255.0f, bl = blue(p) / 255.0f;
      const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
      auto ch = [&](float c) {
        c = ((y + s * (c - y)) + b - 0.5f) * k + 0.5f;
        return std::clamp(static_cast<int>(std::lround(c * 255)), 0, 255);
      };
      return makePixel(ch(r), ch(g), ch(bl));
    });
  }
};

const bool registered =
    CIFilter::Register("CIColorControls", [] { return std::make_shared<CIColorControls>(); });

} // namespace
