// "CIHatchedScreen": a black-and-white halftone of parallel lines along the angle;
// darker tones print wider ink.
#include "platform/coreimage/CIScreenFilter.h"

namespace {

const bool registered = CIFilter::Register("CIHatchedScreen", [] {
  return std::make_shared<CIMonoScreenFilter>(HalftoneScreens::Pattern::Lines);
});

} // namespace
