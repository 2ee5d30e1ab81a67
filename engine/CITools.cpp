#include "engine/CITools.h"

#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"
#include "platform/coreimage/NSAffineTransform.h"
#include "platform/framework/Exceptions.h"

namespace CITools {
namespace {
CIFilterRef filter(const std::string& name) {
  CIFilterRef f = CIFilter::FilterWithName(name);
  if (!f)
    throw NilObjectException("No Core Image filter " + name);
  return f;
}
} // namespace

CIImageRef GausianBlur(const CIImageRef& image, float radius) {
  const CGRect extent = Deref(image).Extent();
  CIFilterRef clamp = filter("CIAffineClamp");
  clamp->SetDefaults();
  clamp->SetValue("inputTransform", NSAffineTransform::Create());
  clamp->SetValue("inputImage", image);
  CIFilterRef blur = filter("CIGaussianBlur");
  blur->SetValue("inputImage", clamp->outputImage());
  blur->SetValue("inputRadius", static_cast<double>(radius));
  CIFilterRef crop = filter("CICrop");
  crop->SetDefaults();
  crop->SetValue("inputImage", blur->outputImage());
  crop->SetValue("inputRectangle", CIVector::Create(0, 0, extent.size.width, extent.size.height));
  return crop->outputImage();
}

CIImageRef CIBlend(const CIImageRef& foreground, const CIImageRef& background, float amount) {
  CIFilterRef generator = filter("CIConstantColorGenerator");
  generator->SetValue("inputColor", CIColor::Create(amount, amount, amount, 1));
  CIFilterRef blend = filter("CIBlendWithMask");
  blend->SetValue("inputImage", foreground);
  blend->SetValue("inputBackgroundImage", background);
  blend->SetValue("inputMaskImage", generator->outputImage());
  return blend->outputImage();
}

CIImageRef Vibrance(const CIImageRef& image, float amount) {
  CIFilterRef f = CIFilter::FilterWithName("CIVibrance");
  if (!f)
    return nullptr;
  f->SetValue("inputImage", image);
  f->SetValue("inputAmount", static_cast<double>(amount));
  return f->outputImage();
}

bool isFilterAvailable(const std::string& name) {
  return CIFilter::FilterWithName(name) != nullptr;
}

} // namespace CITools
