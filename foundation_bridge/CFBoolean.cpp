#include "foundation_bridge/CFBoolean.h"

#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/SystemLibraries.h"

CFBoolean::CFBoolean(bool value)
    : CFType(CoreFoundation::k(value ? "kCFBooleanTrue" : "kCFBooleanFalse")->Handle(), true) {}

bool CFBoolean::BooleanValue() const {
  return Handle() && PD_BIND("Carbon", CFBooleanGetValue)(static_cast<CFBooleanRef>(Handle()));
}

int32_t CFBoolean::CFBooleanGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFBooleanGetTypeID)());
}

bool CFBoolean::ConvertToBoolean(CFTypeRef reference, bool retain) {
  if (!reference) return false;
  if (retain) PD_BIND("Carbon", CFRetain)(reference);
  bool value = PD_BIND("Carbon", CFBooleanGetValue)(static_cast<CFBooleanRef>(reference));
  PD_BIND("Carbon", CFRelease)(reference);
  return value;
}

CFBooleanPtr CFBoolean::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFBoolean>(reference, retain) : nullptr;
}
