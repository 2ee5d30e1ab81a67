// "CICircularScreen": a black-and-white halftone of concentric rings around the centre (the angle
// is not used); darker tones print wider ink.
#include "platform/coreimage/CIScreenFilter.h"

namespace {

const bool registered = CIFilter::Register("CICircularScreen", [] {
  return std::make_shared<CIMonoScreenFilter>(HalftoneScreens::Pattern::Rings);
});

} // namespace
