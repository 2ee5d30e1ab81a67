// "CICMYKHalftone": a four-ink rosette of dot screens on white, with
// "inputGCR" (1) and "inputUCR" (0.5) for grey-component replacement and
// under-colour removal.
#include "platform/coreimage/CIScreenFilter.h"

namespace {

class CICMYKHalftone : public CIScreenFilter {
public:
  CICMYKHalftone() : CIScreenFilter(HalftoneScreens::Pattern::Dots) {}

protected:
  CIImageRef Output() const override {
    PictureRef pixels;
    CGRect extent;
    if (!RenderedInput(pixels, extent))
      return nullptr;
    return Placed(HalftoneScreens::CMYK(*pixels, extent.origin.x, extent.origin.y, ScreenInputs(),
                                        static_cast<float>(InputNumber("inputGCR", 1)),
                                        static_cast<float>(InputNumber("inputUCR", 0.5))),
                  extent);
  }
};

const bool registered =
    CIFilter::Register("CICMYKHalftone", [] { return std::make_shared<CICMYKHalftone>(); });

} // namespace
