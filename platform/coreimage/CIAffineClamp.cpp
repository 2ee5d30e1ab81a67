// "CIAffineClamp": the input's border pixels extended without limit. Only
// the identity transform is supported.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/NSAffineTransform.h"

namespace {

class CIAffineClamp : public CIFilter {
protected:
  CIImageRef Output() const override {
    auto t = Value("inputTransform").As<NSAffineTransform>();
    if (t && !t->IsIdentity())
      return nullptr;
    return CIImage::Clamped(InputImage());
  }
};

const bool registered =
    CIFilter::Register("CIAffineClamp", [] { return std::make_shared<CIAffineClamp>(); });

} // namespace
