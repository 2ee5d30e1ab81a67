// Wrapper of one of the system's two shared booleans.
#pragma once

#include "foundation_bridge/CFType.h"

class CFBoolean;
using CFBooleanPtr = std::shared_ptr<CFBoolean>;

class CFBoolean : public CFType {
public:
  using CFType::CFType;
  // Holds its own count of the shared true or false value.
  explicit CFBoolean(bool value);
  // A reference is no Boolean: wrap it with (reference, retain).
  CFBoolean(CFTypeRef) = delete;

  virtual bool BooleanValue() const;

  static int32_t CFBooleanGetTypeID();
  // With retain false the caller's count is given up.
  static bool ConvertToBoolean(CFTypeRef reference, bool retain);
  static CFBooleanPtr Create(CFTypeRef reference, bool retain);
};
