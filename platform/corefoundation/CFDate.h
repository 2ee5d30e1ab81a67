// Dates as absolute times: seconds since 2001-01-01 00:00:00 GMT.
#pragma once

#include <optional>
#include <string>

#include "platform/corefoundation/CFRuntime.h"

// Seconds from 1970-01-01 GMT to the start of absolute time.
inline constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

class CFDateObject final : public CFRuntimeObject {
public:
  explicit CFDateObject(CFAbsoluteTime at) : CFRuntimeObject(kCFRuntimeDateTypeID), at_(at) {}
  CFAbsoluteTime absoluteTime() const { return at_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

private:
  CFAbsoluteTime at_;
};

CFTypeID CFDateGetTypeID();
CFAbsoluteTime CFAbsoluteTimeGetCurrent();
CFDateRef CFDateCreate(CFAllocatorRef alloc, CFAbsoluteTime at);
// 0 for null.
CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef date);
// Seconds from other to date, positive when date is later; 0 when either is null.
CFTimeInterval CFDateGetTimeIntervalSinceDate(CFDateRef date, CFDateRef otherDate);
CFComparisonResult CFDateCompare(CFDateRef date, CFDateRef otherDate, void* context);

// "YYYY-MM-DDTHH:MM:SSZ" (with a fraction when the time has one) in GMT, as
// property lists write dates, and back; nullopt for any other text.
std::string CFAbsoluteTimeToISO8601(CFAbsoluteTime at);
std::optional<CFAbsoluteTime> CFAbsoluteTimeFromISO8601(std::string_view text);
