#include "foundation_bridge/CFTimeZone.h"

#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/SystemLibraries.h"

CFStringPtr CFTimeZone::Name() const {
  if (!Handle()) return nullptr;
  return CFString::Create(PD_BIND("Carbon", CFTimeZoneGetName)(static_cast<CFTimeZoneRef>(Handle())), true);
}

double CFTimeZone::SecondsFromGMT() const {
  if (!Handle()) return 0;
  return PD_BIND("Carbon", CFTimeZoneGetSecondsFromGMT)(static_cast<CFTimeZoneRef>(Handle()),
                                                       PD_BIND("Carbon", CFAbsoluteTimeGetCurrent)());
}

CFTimeZonePtr CFTimeZone::SystemTimeZone() {
  return std::make_shared<CFTimeZone>(PD_BIND("Carbon", CFTimeZoneCopySystem)(), false);
}

int32_t CFTimeZone::CFTimeZoneGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFTimeZoneGetTypeID)());
}
