// Time zones by their region names ("Europe/Berlin"). The system zone is
// the one local times are shown in; its offsets follow summer and winter.
#pragma once

#include <string>

#include "platform/corefoundation/CFRuntime.h"

class CFTimeZoneObject final : public CFRuntimeObject {
public:
  // system: the zone of local time (which also serves when the name is unknown here).
  CFTimeZoneObject(CFStringRef name, bool system);
  ~CFTimeZoneObject() override;
  CFStringRef name() const { return name_; }
  bool isSystem() const { return system_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

private:
  CFStringRef name_;
  bool system_;
};

CFTypeID CFTimeZoneGetTypeID();
// A new zone; every call reads the system's current setting.
CFTimeZoneRef CFTimeZoneCopySystem();
// Null for a name the zone database does not know.
CFTimeZoneRef CFTimeZoneCreateWithName(CFAllocatorRef alloc, CFStringRef name, Boolean tryAbbrev);
// Borrowed.
CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz);
// Seconds east of GMT in force at the time, daylight saving included.
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at);
