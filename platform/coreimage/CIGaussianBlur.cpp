// "CIGaussianBlur" (inputRadius, default 10): the pixels blurred with their
// edges repeated, in place; a plane of one colour stays as it is.
#include "platform/coreimage/CIFilter.h"
#include "platform/imagekit/GaussianBlur.h"

namespace {

class CIGaussianBlur : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage();
    if (!in || !in->pixels())
      return in;
    auto out = CIImage::FromPicture(
        ImageKit::GaussianBlurPicture(*in->pixels(), InputNumber("inputRadius", 10)), in->originX(),
        in->originY());
    return in->clamped() ? CIImage::Clamped(out) : out;
  }
};

const bool registered =
    CIFilter::Register("CIGaussianBlur", [] { return std::make_shared<CIGaussianBlur>(); });

} // namespace
