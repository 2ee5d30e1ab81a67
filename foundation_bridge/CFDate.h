// Wrapper of a system date, converted to and from the framework's Date.
// Conversions use the offset from GMT in force at the date itself, so summer
// and winter dates convert right whatever the season is now.
#pragma once

#include <optional>

#include "foundation_bridge/CFType.h"
#include "platform/framework/Date.h"

class CFDate;
using CFDatePtr = std::shared_ptr<CFDate>;

class CFDate : public CFType {
public:
  using CFType::CFType;
  explicit CFDate(const Date& date);
  // The present moment.
  CFDate();

  virtual Date DateValue() const;
  // Seconds from other to this date; a nil other raises NilObjectException.
  virtual double GetTimeIntervalSinceDate(const CFDatePtr& other) const;

  static int32_t CFDateGetTypeID();
  // Nil (an empty optional) for a zero reference.
  static std::optional<Date> ConvertToDate(CFTypeRef reference, bool retain);
  static CFDatePtr Create(CFTypeRef reference, bool retain);

  // Seconds between the two time scales' origins (1904 and 2001).
  static constexpr double kSecondsFrom1904To2001 = 3061152000.0;
};
