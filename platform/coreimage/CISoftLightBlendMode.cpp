// "CISoftLightBlendMode" (inputImage over inputBackgroundImage): soft light
// per channel; where the input has no pixels the background stays as it is.
#include <algorithm>
#include <cmath>

#include "platform/coreimage/CIFilter.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/Point.h"

namespace {

constexpr int kSoftLight = 8;

class CISoftLightBlendMode : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage(), bg = InputImage("inputBackgroundImage");
    if (!in || !bg)
      return nullptr;
    // The finite one frames the result.
    if (bg->IsInfinite())
      return in->IsInfinite() ? nullptr : framedBy(in, in, bg);
    return framedBy(bg, in, bg);
  }

private:
  // The blend over frame's extent.
  static CIImageRef framedBy(const CIImageRef& frame, const CIImageRef& in, const CIImageRef& bg) {
    const CGRect e = frame->Extent();
    PictureRef backdrop = bg->RenderRect(e);
    if (!backdrop)
      return nullptr;
    CGRect part = e;
    if (!in->IsInfinite()) {
      part = CIIntersection(e, in->Extent());
      if (part.size.width < 0.5f || part.size.height < 0.5f)
        return CIImage::FromPicture(backdrop, e.origin.x, e.origin.y);
    }
    PictureRef top = in->RenderRect(part);
    if (!top)
      return CIImage::FromPicture(backdrop, e.origin.x, e.origin.y);
    // Picture rows run top-down: the part's offset from the frame's top edge.
    const Point at(static_cast<int>(std::lround(part.origin.x - e.origin.x)),
                   static_cast<int>(std::lround((e.origin.y + e.size.height) -
                                                (part.origin.y + part.size.height))));
    PictureRef out = ImageKit::BlendPicture(*backdrop, *top, kSoftLight, 1.0, nullptr, &at);
    return CIImage::FromPicture(out, e.origin.x, e.origin.y);
  }
};

const bool registered = CIFilter::Register("CISoftLightBlendMode",
                                           [] { return std::make_shared<CISoftLightBlendMode>(); });

} // namespace
