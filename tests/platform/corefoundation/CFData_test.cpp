#include "platform/corefoundation/CFData.h"

#include <gtest/gtest.h>

namespace {

TEST(CFData, CopiesTheBytesItIsGiven) {
  UInt8 bytes[] = {1, 2, 3, 0, 5};
  CFDataRef d = CFDataCreate(nullptr, bytes, 5);
  bytes[0] = 9;
  EXPECT_EQ(CFDataGetLength(d), 5);
  EXPECT_EQ(CFDataGetBytePtr(d)[0], 1);
  UInt8 out[3] = {};
  CFDataGetBytes(d, CFRangeMake(2, 3), out);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[2], 5);
  UInt8 untouched[2] = {7, 7};
  CFDataGetBytes(d, CFRangeMake(4, 2), untouched);
  EXPECT_EQ(untouched[0], 7);
  EXPECT_EQ(CFDataCreate(nullptr, nullptr, 3), nullptr);
  EXPECT_EQ(CFDataCreate(nullptr, bytes, -1), nullptr);
  CFRelease(d);
}

TEST(CFData, MutableDataGrowsAndImmutableDataDoesNot) {
  CFMutableDataRef m = CFDataCreateMutable(nullptr, 4);
  const UInt8 chunk[] = {'a', 'b', 'c'};
  for (int i = 0; i < 1000; ++i) CFDataAppendBytes(m, chunk, 3);
  EXPECT_EQ(CFDataGetLength(m), 3000);
  CFDataIncreaseLength(m, 2);
  EXPECT_EQ(CFDataGetBytePtr(m)[3001], 0);
  CFDataSetLength(m, 1);
  EXPECT_EQ(CFDataGetLength(m), 1);
  CFDataRef frozen = CFDataCreateCopy(nullptr, m);
  CFDataAppendBytes(m, chunk, 3);
  EXPECT_EQ(CFDataGetLength(frozen), 1);
  CFDataAppendBytes(const_cast<CFMutableDataRef>(frozen), chunk, 3);
  EXPECT_EQ(CFDataGetLength(frozen), 1);
  EXPECT_EQ(CFDataGetMutableBytePtr(const_cast<CFMutableDataRef>(frozen)), nullptr);
  CFRelease(frozen);
  CFRelease(m);
}

TEST(CFData, EqualBytesAreEqual) {
  const UInt8 a[] = {1, 2}, b[] = {1, 2}, c[] = {1, 3};
  CFDataRef x = CFDataCreate(nullptr, a, 2), y = CFDataCreate(nullptr, b, 2), z = CFDataCreate(nullptr, c, 2);
  EXPECT_TRUE(CFEqual(x, y));
  EXPECT_EQ(CFHash(x), CFHash(y));
  EXPECT_FALSE(CFEqual(x, z));
  CFRelease(x);
  CFRelease(y);
  CFRelease(z);
}

} // namespace
