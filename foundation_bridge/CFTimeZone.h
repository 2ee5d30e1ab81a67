// Wrapper of a system time zone: its name and its present offset from GMT.
#pragma once

#include "foundation_bridge/CFString.h"

class CFTimeZone;
using CFTimeZonePtr = std::shared_ptr<CFTimeZone>;

class CFTimeZone : public CFType {
public:
  using CFType::CFType;

  // A new string of the zone's name ("Europe/Berlin"); nil for a zero Handle.
  virtual CFStringPtr Name() const;
  // Seconds east of GMT now, daylight saving included.
  virtual double SecondsFromGMT() const;

  // A new wrapper on every call, of the zone in force now.
  static CFTimeZonePtr SystemTimeZone();
  static int32_t CFTimeZoneGetTypeID();
};
