#include "foundation_bridge/CFNumber.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFNumber.h"

namespace {

TEST(CFNumber, VariantsMakeTheirNumberTypes) {
  struct Case {
    Variant value;
    CFNumberType type;
    double back;
  } cases[] = {{Variant(2.5), kCFNumberFloat64Type, 2.5},
               {Variant(int32_t(-1)), kCFNumberSInt32Type, -1},
               {Variant(int64_t(5)), kCFNumberLongType, 5},
               {Variant(2.5f), kCFNumberFloat32Type, 2.5}};
  for (const Case& c : cases) {
    CFNumber n(c.value);
    EXPECT_EQ(CFNumberGetType(static_cast<CFNumberRef>(n.Handle())), c.type);
    EXPECT_EQ(n.DoubleValue(), c.back);
    EXPECT_EQ(n.SingleValue(), static_cast<float>(c.back));
    EXPECT_EQ(n.IntegerValue(), static_cast<int32_t>(c.back));
  }
  EXPECT_EQ(CFNumber(Variant(2.5)).NumberValue().Type(), Variant::TypeDouble);
  // A 64-bit value outside 32 bits does not survive.
  EXPECT_NE(CFNumber(Variant((int64_t(1) << 32) + 7)).DoubleValue(), 4294967303.0);
  EXPECT_EQ(CFNumber(Variant("12")).Handle(), nullptr);
}

TEST(CFNumber, ReadsEachTypeAtItsOwnWidth) {
  int64_t big = (int64_t(1) << 32) + 7;
  CFNumber wide(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big), false);
  EXPECT_EQ(wide.IntegerValue(), 7);
  Variant v = wide.NumberValue();
  EXPECT_EQ(v.Type(), Variant::TypeInt64);
  EXPECT_EQ(v.Int64Value(), big);
  EXPECT_EQ(wide.DoubleValue(), 4294967303.0);
  int32_t three = 300;
  CFNumber n(CFNumberCreate(nullptr, kCFNumberIntType, &three), false);
  EXPECT_EQ(n.NumberValue().Type(), Variant::TypeInteger);
  EXPECT_EQ(n.IntegerValue(), 300);
  int8_t minus = -1;
  CFNumber m(CFNumberCreate(nullptr, kCFNumberSInt8Type, &minus), false);
  EXPECT_EQ(m.IntegerValue(), -1);
  EXPECT_EQ(m.DoubleValue(), -1.0);
  double huge = 1e300;
  CFNumber h(CFNumberCreate(nullptr, kCFNumberFloat64Type, &huge), false);
  EXPECT_EQ(h.IntegerValue(), INT32_MAX);
}

TEST(CFNumber, ConversionsOfZeroReferencesGiveZero) {
  EXPECT_EQ(CFNumber::ConvertToInteger(nullptr, true), 0);
  EXPECT_EQ(CFNumber::ConvertToSingle(nullptr, false), 0.0f);
  EXPECT_EQ(CFNumber::ConvertToDouble(nullptr, true), 0.0);
  EXPECT_EQ(CFNumber::Create(nullptr, true), nullptr);
  double d = 72.0;
  CFNumberRef r = CFNumberCreate(nullptr, kCFNumberFloat64Type, &d);
  EXPECT_EQ(CFNumber::ConvertToInteger(r, true), 72);
  EXPECT_EQ(CFGetRetainCount(r), 1);
  EXPECT_EQ(CFNumber::ConvertToInteger(r, false), 72); // gives up the last count
}

} // namespace
