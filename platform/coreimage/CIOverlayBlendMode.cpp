// "CIOverlayBlendMode": the input laid over the background in overlay mode
// (the W3C formula: the background's dark halves multiplied, light halves screened).
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"
#include "platform/imagekit/BlendEffect.h"

namespace {

class CIOverlayBlendMode : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIPixelFilters::Pair pair;
    if (!CIPixelFilters::Render(InputImage(), InputImage("inputBackgroundImage"), pair))
      return nullptr;
    constexpr int kOverlay = 3;
    return CIPixelFilters::Placed(
        ImageKit::BlendPicture(*pair.background, *pair.input, kOverlay, 1.0), pair.extent);
  }
};

const bool registered =
    CIFilter::Register("CIOverlayBlendMode", [] { return std::make_shared<CIOverlayBlendMode>(); });

} // namespace
