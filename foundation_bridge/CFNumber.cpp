#include "foundation_bridge/CFNumber.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Text.h"

namespace {

// The number read at its own type: an integer or a real, whichever it holds.
struct Reading {
  bool ok = false;
  bool isReal = false;
  int bits = 0; // width of an integer
  int64_t integer = 0;
  double real = 0;
};

template <typename T> T load(const std::vector<uint8_t>& b) {
  T v{};
  std::memcpy(&v, b.data(), std::min(sizeof v, b.size()));
  return v;
}

Reading read(CFTypeRef handle) {
  Reading r;
  auto n = static_cast<CFNumberRef>(handle);
  if (!n) return r;
  CFNumberType type = PD_BIND("Carbon", CFNumberGetType)(n);
  CFIndex size = PD_BIND("Carbon", CFNumberGetByteSize)(n);
  std::vector<uint8_t> buffer(static_cast<size_t>(std::max<CFIndex>(size, 0)), 0);
  if (size <= 0 || !PD_BIND("Carbon", CFNumberGetValue)(n, type, buffer.data())) return r;
  r.ok = true;
  switch (type) {
  case kCFNumberSInt8Type:
  case kCFNumberCharType: r.integer = load<int8_t>(buffer), r.bits = 8; break;
  case kCFNumberSInt16Type:
  case kCFNumberShortType: r.integer = load<int16_t>(buffer), r.bits = 16; break;
  case kCFNumberSInt32Type:
  case kCFNumberIntType:
  case kCFNumberLongType:
  case kCFNumberCFIndexType: r.integer = load<int32_t>(buffer), r.bits = 32; break;
  case kCFNumberSInt64Type:
  case kCFNumberLongLongType: r.integer = load<int64_t>(buffer), r.bits = 64; break;
  case kCFNumberFloat32Type:
  case kCFNumberFloatType: r.real = load<float>(buffer), r.isReal = true; break;
  case kCFNumberFloat64Type:
  case kCFNumberDoubleType: r.real = load<double>(buffer), r.isReal = true; break;
  default: r.ok = false; break;
  }
  return r;
}

} // namespace

CFNumber::CFNumber(const Variant& value) {
  uint8_t buffer[8] = {};
  CFNumberType type = 0;
  switch (value.Type()) {
  case Variant::TypeDouble:
  case Variant::TypeCurrency: {
    double d = value.DoubleValue();
    std::memcpy(buffer, &d, sizeof d);
    type = kCFNumberFloat64Type;
    break;
  }
  case Variant::TypeInteger:
  case Variant::TypeInt64: {
    int32_t i = value.IntegerValue();
    std::memcpy(buffer, &i, sizeof i);
    type = value.Type() == Variant::TypeInteger ? kCFNumberSInt32Type : kCFNumberLongType;
    break;
  }
  case Variant::TypeSingle: {
    float f = value.SingleValue();
    std::memcpy(buffer, &f, sizeof f);
    type = kCFNumberFloat32Type;
    break;
  }
  default: break;
  }
  Handle(PD_BIND("Carbon", CFNumberCreate)(nullptr, type, buffer));
}

Variant CFNumber::NumberValue() const {
  Reading r = read(Handle());
  if (!r.ok) return Variant();
  if (r.isReal) return r.real;
  if (r.bits == 64) return Variant(r.integer);
  return Variant(static_cast<int32_t>(r.integer));
}

int32_t CFNumber::IntegerValue() const {
  Reading r = read(Handle());
  if (!r.ok) return 0;
  if (r.isReal) return SafeInt(r.real);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(r.integer)));
}

float CFNumber::SingleValue() const { return static_cast<float>(DoubleValue()); }

double CFNumber::DoubleValue() const {
  Reading r = read(Handle());
  if (!r.ok) return 0;
  return r.isReal ? r.real : static_cast<double>(r.integer);
}

int32_t CFNumber::CFNumberGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFNumberGetTypeID)());
}

CFNumberPtr CFNumber::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFNumber>(reference, retain) : nullptr;
}

int32_t CFNumber::ConvertToInteger(CFTypeRef reference, bool retain) {
  return reference ? CFNumber(reference, retain).IntegerValue() : 0;
}

float CFNumber::ConvertToSingle(CFTypeRef reference, bool retain) {
  return reference ? CFNumber(reference, retain).SingleValue() : 0.0f;
}

double CFNumber::ConvertToDouble(CFTypeRef reference, bool retain) {
  return reference ? CFNumber(reference, retain).DoubleValue() : 0.0;
}
