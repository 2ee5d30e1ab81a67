#include "platform/corefoundation/CFNumber.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CFNumber, KeepsTheTypeItWasMadeWithAndItsByteSize) {
  struct Case {
    CFNumberType type;
    CFIndex size;
  } cases[] = {{kCFNumberSInt8Type, 1},  {kCFNumberSInt16Type, 2}, {kCFNumberSInt32Type, 4},
               {kCFNumberSInt64Type, 8}, {kCFNumberFloat32Type, 4}, {kCFNumberFloat64Type, 8},
               {kCFNumberCharType, 1},   {kCFNumberShortType, 2},  {kCFNumberIntType, 4},
               {kCFNumberLongType, 4},   {kCFNumberLongLongType, 8}, {kCFNumberFloatType, 4},
               {kCFNumberDoubleType, 8}, {kCFNumberCFIndexType, 4}};
  for (const Case& c : cases) {
    uint8_t zero[8] = {};
    CFNumberRef n = CFNumberCreate(nullptr, c.type, zero);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(CFNumberGetType(n), c.type);
    EXPECT_EQ(CFNumberGetByteSize(n), c.size);
    CFRelease(n);
  }
  uint8_t zero[8] = {};
  EXPECT_EQ(CFNumberCreate(nullptr, 0, zero), nullptr);
  EXPECT_EQ(CFNumberCreate(nullptr, 15, zero), nullptr);
}

TEST(CFNumber, LongReadsFourBytes) {
  int64_t wide = (int64_t(1) << 32) + 7;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberLongType, &wide);
  int32_t v = 0;
  EXPECT_TRUE(CFNumberGetValue(n, kCFNumberSInt32Type, &v));
  EXPECT_EQ(v, 7);
  CFRelease(n);
}

TEST(CFNumber, GetValueReportsWhetherTheValueIsExact) {
  int64_t big = (int64_t(1) << 32) + 7;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
  int32_t i32 = 0;
  EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt32Type, &i32));
  EXPECT_EQ(i32, INT32_MAX);
  int64_t i64 = 0;
  EXPECT_TRUE(CFNumberGetValue(n, kCFNumberSInt64Type, &i64));
  EXPECT_EQ(i64, big);
  double d = 0;
  EXPECT_TRUE(CFNumberGetValue(n, kCFNumberFloat64Type, &d));
  EXPECT_EQ(d, 4294967303.0);
  CFRelease(n);

  double half = 2.5;
  CFNumberRef r = CFNumberCreate(nullptr, kCFNumberFloat64Type, &half);
  EXPECT_FALSE(CFNumberGetValue(r, kCFNumberSInt32Type, &i32));
  EXPECT_EQ(i32, 2);
  float f = 0;
  EXPECT_TRUE(CFNumberGetValue(r, kCFNumberFloat32Type, &f));
  EXPECT_EQ(f, 2.5f);
  CFRelease(r);

  double nan = std::nan("");
  CFNumberRef q = CFNumberCreate(nullptr, kCFNumberFloat64Type, &nan);
  EXPECT_FALSE(CFNumberGetValue(q, kCFNumberSInt32Type, &i32));
  EXPECT_EQ(i32, 0);
  CFRelease(q);

  int8_t minus = -1;
  CFNumberRef m = CFNumberCreate(nullptr, kCFNumberSInt8Type, &minus);
  EXPECT_TRUE(CFNumberGetValue(m, kCFNumberSInt32Type, &i32));
  EXPECT_EQ(i32, -1);
  CFRelease(m);
}

TEST(CFNumber, EqualValuesAreEqualAcrossTypes) {
  int32_t seven = 7;
  double sevenD = 7.0, sevenHalf = 7.5;
  CFNumberRef a = CFNumberCreate(nullptr, kCFNumberSInt32Type, &seven);
  CFNumberRef b = CFNumberCreate(nullptr, kCFNumberFloat64Type, &sevenD);
  CFNumberRef c = CFNumberCreate(nullptr, kCFNumberFloat64Type, &sevenHalf);
  EXPECT_TRUE(CFEqual(a, b));
  EXPECT_EQ(CFHash(a), CFHash(b));
  EXPECT_FALSE(CFEqual(a, c));
  EXPECT_EQ(CFNumberCompare(a, c, nullptr), kCFCompareLessThan);
  CFRelease(a);
  CFRelease(b);
  CFRelease(c);
}

TEST(CFBoolean, TwoSharedValues) {
  EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
  EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
  EXPECT_FALSE(CFBooleanGetValue(nullptr));
  EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
  EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
}

} // namespace
