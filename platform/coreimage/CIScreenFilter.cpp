#include "platform/coreimage/CIScreenFilter.h"

#include "platform/coreimage/CIVector.h"

HalftoneScreens::Screen CIScreenFilter::ScreenInputs() const {
  HalftoneScreens::Screen s;
  s.pattern = pattern_;
  if (CIVectorRef center = Value("inputCenter").As<CIVector>()) {
    s.centerX = center->X;
    s.centerY = center->Y;
  }
  s.angle = static_cast<float>(InputNumber("inputAngle", 0));
  s.width = static_cast<float>(InputNumber("inputWidth", 6));
  s.sharpness = static_cast<float>(InputNumber("inputSharpness", 0.7));
  return s;
}

bool CIScreenFilter::RenderedInput(PictureRef& pixels, CGRect& extent) const {
  CIImageRef in = InputImage();
  if (!in || in->IsInfinite())
    return false;
  extent = in->Extent();
  // A finite image is its pixels at its origin: no copy is needed.
  pixels = in->pixels();
  return static_cast<bool>(pixels);
}

CIImageRef CIMonoScreenFilter::Output() const {
  PictureRef pixels;
  CGRect extent;
  if (!RenderedInput(pixels, extent))
    return nullptr;
  return Placed(HalftoneScreens::Mono(*pixels, extent.origin.x, extent.origin.y, ScreenInputs()),
                extent);
}
