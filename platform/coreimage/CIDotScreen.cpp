// "CIDotScreen": a black-and-white halftone of dots on a grid turned by the angle;
// darker tones print wider ink.
#include "platform/coreimage/CIScreenFilter.h"

namespace {

const bool registered = CIFilter::Register("CIDotScreen", [] {
  return std::make_shared<CIMonoScreenFilter>(HalftoneScreens::Pattern::Dots);
});

} // namespace
