#include "foundation_bridge/CFDate.h"

#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

CFDate::CFDate(const Date& date) {
  CFAbsoluteTime at = date.ToUnixTime() - kCFAbsoluteTimeIntervalSince1970;
  Handle(PD_BIND("Carbon", CFDateCreate)(nullptr, at));
}

CFDate::CFDate() {
  Handle(PD_BIND("Carbon", CFDateCreate)(nullptr, PD_BIND("Carbon", CFAbsoluteTimeGetCurrent)()));
}

Date CFDate::DateValue() const {
  if (!Handle()) return Date();
  CFAbsoluteTime at = PD_BIND("Carbon", CFDateGetAbsoluteTime)(static_cast<CFDateRef>(Handle()));
  return Date::FromUnixTime(at + kCFAbsoluteTimeIntervalSince1970);
}

double CFDate::GetTimeIntervalSinceDate(const CFDatePtr& other) const {
  if (!other) throw NilObjectException();
  if (!Handle() || !other->Handle()) return 0;
  return PD_BIND("Carbon", CFDateGetTimeIntervalSinceDate)(static_cast<CFDateRef>(Handle()),
                                                           static_cast<CFDateRef>(other->Handle()));
}

int32_t CFDate::CFDateGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFDateGetTypeID)());
}

std::optional<Date> CFDate::ConvertToDate(CFTypeRef reference, bool retain) {
  if (!reference) return std::nullopt;
  return CFDate(reference, retain).DateValue();
}

CFDatePtr CFDate::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFDate>(reference, retain) : nullptr;
}
