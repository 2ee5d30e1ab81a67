// "CIConstantColorGenerator" (inputColor): a plane of one colour.
#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIFilter.h"

namespace {

class CIConstantColorGenerator : public CIFilter {
protected:
  CIImageRef Output() const override {
    auto c = Value("inputColor").As<CIColor>();
    return c ? CIImage::Constant(c->Red, c->Green, c->Blue) : CIImage::Constant(0, 0, 0);
  }
};

const bool registered = CIFilter::Register(
    "CIConstantColorGenerator", [] { return std::make_shared<CIConstantColorGenerator>(); });

} // namespace
