// Numbers that keep the type code they were made with, and the two shared
// booleans. Byte sizes follow the 32-bit system: long, CFIndex and int are
// 4 bytes, long long 8.
#pragma once

#include "platform/corefoundation/CFRuntime.h"

typedef CFIndex CFNumberType;
enum : CFNumberType {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,
  kCFNumberLongLongType = 11,
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
  kCFNumberMaxType = 14,
};

class CFNumberObject final : public CFRuntimeObject {
public:
  // An integer type holds integer; a float type holds real (a 32-bit float
  // widened exactly).
  CFNumberObject(CFNumberType type, int64_t integer, double real)
      : CFRuntimeObject(kCFRuntimeNumberTypeID), type_(type), integer_(integer), real_(real) {}
  CFNumberType type() const { return type_; }
  bool isFloat() const;
  int64_t integer() const { return integer_; }
  double real() const { return real_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

private:
  CFNumberType type_;
  int64_t integer_;
  double real_;
};

CFTypeID CFNumberGetTypeID();
// Reads the value at valuePtr as theType; null for an unknown type or a null pointer.
CFNumberRef CFNumberCreate(CFAllocatorRef alloc, CFNumberType theType, const void* valuePtr);
// The type the number was made with; 0 for null.
CFNumberType CFNumberGetType(CFNumberRef number);
// Bytes of the type the number was made with; 0 for null.
CFIndex CFNumberGetByteSize(CFNumberRef number);
// 1, 2, 4 or 8; 0 for an unknown type.
CFIndex CFNumberGetByteSizeOfType(CFNumberType theType);
Boolean CFNumberIsFloatType(CFNumberRef number);
// Writes the value as theType; true when that is exact (no rounding, no
// truncation, in range). Out of range values are clamped, NaN gives 0.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void* context);

class CFBooleanObject final : public CFRuntimeObject {
public:
  constexpr explicit CFBooleanObject(bool value)
      : CFRuntimeObject(kCFRuntimeBooleanTypeID, ImmortalTag{}), value_(value) {}
  bool value() const { return value_; }
  CFHashCode hash() const override { return value_ ? 1u : 0u; }
  std::string description() const override { return value_ ? "true" : "false"; }

private:
  bool value_;
};

// The only two booleans; immortal.
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
CFTypeID CFBooleanGetTypeID();
// False for null.
Boolean CFBooleanGetValue(CFBooleanRef boolean);
