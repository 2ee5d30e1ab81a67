// The shared part of the halftone screen filters: their common inputs
// ("inputCenter" (150, 150), "inputAngle" 0, "inputWidth" 6,
// "inputSharpness" 0.7) and the input rendered over its own extent. The
// output covers the input's extent; an infinite input gives nil.
#pragma once

#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/HalftoneScreens.h"

class CIScreenFilter : public CIFilter {
protected:
  explicit CIScreenFilter(HalftoneScreens::Pattern pattern) : pattern_(pattern) {}

  HalftoneScreens::Screen ScreenInputs() const;
  // The rendered input and where it lies; false when there is none to render.
  bool RenderedInput(PictureRef& pixels, CGRect& extent) const;
  // A picture made for the extent of the input.
  static CIImageRef Placed(const PictureRef& pixels, const CGRect& extent) {
    return CIImage::FromPicture(pixels, extent.origin.x, extent.origin.y);
  }

private:
  HalftoneScreens::Pattern pattern_;
};

// The single-ink screens: black on white from the input's luma.
class CIMonoScreenFilter : public CIScreenFilter {
public:
  explicit CIMonoScreenFilter(HalftoneScreens::Pattern pattern) : CIScreenFilter(pattern) {}

protected:
  CIImageRef Output() const override;
};
