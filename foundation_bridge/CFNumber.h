// Wrapper of a system number.
#pragma once

#include "foundation_bridge/CFType.h"

class CFNumber;
using CFNumberPtr = std::shared_ptr<CFNumber>;

class CFNumber : public CFType {
public:
  using CFType::CFType;
  // Double: a 64-bit float (type 6); Int32: type 3; Int64: its 32-bit
  // conversion as a long (type 10, 4 bytes); Single: type 5; currency: its
  // amount as a 64-bit float. Any other value makes no number.
  explicit CFNumber(const Variant& value);

  // Read at the number's own type: 8-, 16- and 32-bit integers give an Int32,
  // 64-bit ones an Int64, floats a Double; nil (or 0) when it cannot be read.
  virtual Variant NumberValue() const;
  // 64-bit integers give their low 32 bits; reals are truncated, guarded.
  virtual int32_t IntegerValue() const;
  virtual float SingleValue() const;
  virtual double DoubleValue() const;

  static int32_t CFNumberGetTypeID();
  static CFNumberPtr Create(CFTypeRef reference, bool retain);
  static int32_t ConvertToInteger(CFTypeRef reference, bool retain);
  static float ConvertToSingle(CFTypeRef reference, bool retain);
  static double ConvertToDouble(CFTypeRef reference, bool retain);
};
