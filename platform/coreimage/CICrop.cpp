// "CICrop" (inputRectangle x, y, width, height): the part of the input inside
// the rectangle, placed at the rectangle's origin.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"

namespace {

class CICrop : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage();
    auto r = Value("inputRectangle").As<CIVector>();
    if (!in || !r)
      return in;
    CGRect rect{{r->X, r->Y}, {r->Z, r->W}};
    const CGRect e = in->Extent();
    // Computed pixels stay computed: only what is rendered later is made.
    if (in->IsProcedural()) {
      if (!in->IsInfinite())
        rect = CIIntersection(rect, e);
      return CIImage::Procedural([in](int x, int y) { return in->PixelAt(x, y); }, rect);
    }
    if (!in->IsInfinite() && e.origin.x == rect.origin.x && e.origin.y == rect.origin.y &&
        e.size.width == rect.size.width && e.size.height == rect.size.height)
      return CIImage::FromPicture(in->pixels(), e.origin.x, e.origin.y);
    return CIImage::FromPicture(in->RenderRect(rect), rect.origin.x, rect.origin.y);
  }
};

const bool registered = CIFilter::Register("CICrop", [] { return std::make_shared<CICrop>(); });

} // namespace
