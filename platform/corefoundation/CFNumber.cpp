#include "platform/corefoundation/CFNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kTwo63 = 9223372036854775808.0;

bool isFloatType(CFNumberType t) {
  return t == kCFNumberFloat32Type || t == kCFNumberFloat64Type || t == kCFNumberFloatType ||
         t == kCFNumberDoubleType;
}

// The real as an int64 when it is a whole number in range.
bool wholeInt64(double r, int64_t& out) {
  if (!(r >= -kTwo63 && r < kTwo63) || std::trunc(r) != r) return false;
  out = static_cast<int64_t>(r);
  return true;
}

const CFNumberObject* asNumber(CFNumberRef n) {
  return CFRuntimeCast<CFNumberObject>(n, kCFRuntimeNumberTypeID);
}

template <typename T> void store(void* p, T v) { std::memcpy(p, &v, sizeof v); }
template <typename T> T load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Writes an integer target of `size` bytes; exact when nothing was lost.
bool putInteger(const CFNumberObject& n, CFIndex size, void* out) {
  int64_t lo = size == 8 ? std::numeric_limits<int64_t>::min() : -(int64_t(1) << (size * 8 - 1));
  int64_t hi = size == 8 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (size * 8 - 1)) - 1;
  int64_t v;
  bool exact = true;
  if (n.isFloat()) {
    double r = n.real();
    if (std::isnan(r)) {
      v = 0;
      exact = false;
    } else if (r <= -kTwo63) {
      v = lo;
      exact = false;
    } else if (r >= kTwo63) {
      v = hi;
      exact = false;
    } else {
      v = static_cast<int64_t>(std::trunc(r));
      exact = std::trunc(r) == r;
    }
  } else {
    v = n.integer();
  }
  if (v < lo) v = lo, exact = false;
  if (v > hi) v = hi, exact = false;
  switch (size) {
  case 1: store(out, static_cast<int8_t>(v)); break;
  case 2: store(out, static_cast<int16_t>(v)); break;
  case 4: store(out, static_cast<int32_t>(v)); break;
  default: store(out, v); break;
  }
  return exact;
}

} // namespace

bool CFNumberObject::isFloat() const { return isFloatType(type_); }

bool CFNumberObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CFNumberObject&>(other);
  if (isFloat() && o.isFloat()) return real_ == o.real_ || (std::isnan(real_) && std::isnan(o.real_));
  if (!isFloat() && !o.isFloat()) return integer_ == o.integer_;
  const CFNumberObject& r = isFloat() ? *this : o;
  const CFNumberObject& i = isFloat() ? o : *this;
  int64_t w;
  return wholeInt64(r.real_, w) && w == i.integer_;
}

CFHashCode CFNumberObject::hash() const {
  int64_t w = integer_;
  if (isFloat() && !wholeInt64(real_, w)) {
    uint64_t bits;
    std::memcpy(&bits, &real_, sizeof bits);
    return static_cast<CFHashCode>(bits ^ (bits >> 32));
  }
  auto u = static_cast<uint64_t>(w);
  return static_cast<CFHashCode>(u ^ (u >> 32));
}

std::string CFNumberObject::description() const {
  if (!isFloat()) return std::to_string(integer_);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, real_);
  return std::string(buf, res.ptr);
}

CFTypeID CFNumberGetTypeID() { return kCFRuntimeNumberTypeID; }

CFIndex CFNumberGetByteSizeOfType(CFNumberType t) {
  switch (t) {
  case kCFNumberSInt8Type:
  case kCFNumberCharType: return 1;
  case kCFNumberSInt16Type:
  case kCFNumberShortType: return 2;
  case kCFNumberSInt32Type:
  case kCFNumberIntType:
  case kCFNumberLongType:
  case kCFNumberCFIndexType:
  case kCFNumberFloat32Type:
  case kCFNumberFloatType: return 4;
  case kCFNumberSInt64Type:
  case kCFNumberLongLongType:
  case kCFNumberFloat64Type:
  case kCFNumberDoubleType: return 8;
  default: return 0;
  }
}

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
  CFIndex size = CFNumberGetByteSizeOfType(theType);
  if (!size || !valuePtr) return nullptr;
  if (isFloatType(theType)) {
    double r = size == 4 ? static_cast<double>(load<float>(valuePtr)) : load<double>(valuePtr);
    return CFRuntimeCreate<CFNumberObject>(theType, 0, r);
  }
  int64_t v = size == 1   ? load<int8_t>(valuePtr)
              : size == 2 ? load<int16_t>(valuePtr)
              : size == 4 ? load<int32_t>(valuePtr)
                          : load<int64_t>(valuePtr);
  return CFRuntimeCreate<CFNumberObject>(theType, v, 0.0);
}

CFNumberType CFNumberGetType(CFNumberRef number) {
  const CFNumberObject* n = asNumber(number);
  return n ? n->type() : 0;
}

CFIndex CFNumberGetByteSize(CFNumberRef number) {
  const CFNumberObject* n = asNumber(number);
  return n ? CFNumberGetByteSizeOfType(n->type()) : 0;
}

Boolean CFNumberIsFloatType(CFNumberRef number) {
  const CFNumberObject* n = asNumber(number);
  return n && n->isFloat();
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  const CFNumberObject* n = asNumber(number);
  CFIndex size = CFNumberGetByteSizeOfType(theType);
  if (!n || !size || !valuePtr) return false;
  if (!isFloatType(theType)) return putInteger(*n, size, valuePtr);
  if (size == 4) {
    float f = n->isFloat() ? static_cast<float>(n->real()) : static_cast<float>(n->integer());
    store(valuePtr, f);
    if (n->isFloat()) return static_cast<double>(f) == n->real() || std::isnan(n->real());
    int64_t back;
    return wholeInt64(static_cast<double>(f), back) && back == n->integer();
  }
  double d = n->isFloat() ? n->real() : static_cast<double>(n->integer());
  store(valuePtr, d);
  if (n->isFloat()) return true;
  int64_t back;
  return wholeInt64(d, back) && back == n->integer();
}

CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void*) {
  const CFNumberObject* x = asNumber(a);
  const CFNumberObject* y = asNumber(b);
  if (!x || !y) return x ? kCFCompareGreaterThan : y ? kCFCompareLessThan : kCFCompareEqualTo;
  if (!x->isFloat() && !y->isFloat())
    return x->integer() < y->integer()   ? kCFCompareLessThan
           : x->integer() > y->integer() ? kCFCompareGreaterThan
                                         : kCFCompareEqualTo;
  long double p = x->isFloat() ? x->real() : static_cast<long double>(x->integer());
  long double q = y->isFloat() ? y->real() : static_cast<long double>(y->integer());
  return p < q ? kCFCompareLessThan : p > q ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

namespace {
constinit CFBooleanObject trueValue(true);
constinit CFBooleanObject falseValue(false);
} // namespace

const CFBooleanRef kCFBooleanTrue = &trueValue;
const CFBooleanRef kCFBooleanFalse = &falseValue;

CFTypeID CFBooleanGetTypeID() { return kCFRuntimeBooleanTypeID; }

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
  const auto* b = CFRuntimeCast<CFBooleanObject>(boolean, kCFRuntimeBooleanTypeID);
  return b && b->value();
}
