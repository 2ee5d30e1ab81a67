#include "platform/corefoundation/CFArray.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFString.h"

namespace {

TEST(CFArray, RetainsWhatItHoldsAndReleasesItOnRemoval) {
  CFStringRef s = CFStringCreateWithUTF8String("x");
  CFMutableArrayRef a = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(a, s);
  CFArrayAppendValue(a, s);
  EXPECT_EQ(CFGetRetainCount(s), 3);
  CFArrayRemoveValueAtIndex(a, 0);
  EXPECT_EQ(CFGetRetainCount(s), 2);
  CFRelease(a);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
}

TEST(CFArray, KeepsOrderAndIgnoresIndexesOutside) {
  CFMutableArrayRef a = CFArrayCreateMutable(nullptr, 1, &kCFTypeArrayCallBacks);
  CFArrayAppendValue(a, CFSTR("b"));
  CFArrayInsertValueAtIndex(a, 0, CFSTR("a"));
  CFArrayAppendValue(a, CFSTR("c"));
  CFArrayInsertValueAtIndex(a, 9, CFSTR("z"));
  ASSERT_EQ(CFArrayGetCount(a), 3);
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 0), CFSTR("a"));
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 2), CFSTR("c"));
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 3), nullptr);
  EXPECT_EQ(CFArrayGetValueAtIndex(a, -1), nullptr);
  CFStringRef c = CFStringCreateWithUTF8String("c");
  EXPECT_EQ(CFArrayGetFirstIndexOfValue(a, CFRangeMake(0, 3), c), 2);
  CFRelease(c);
  CFArrayRef frozen = CFArrayCreateCopy(nullptr, a);
  CFArrayAppendValue(const_cast<CFMutableArrayRef>(frozen), CFSTR("d"));
  EXPECT_EQ(CFArrayGetCount(frozen), 3);
  EXPECT_TRUE(CFEqual(frozen, a));
  CFRelease(frozen);
  CFRelease(a);
}

TEST(CFArray, NullCallBacksHoldPlainPointers) {
  int x = 0;
  const void* values[] = {&x};
  CFArrayRef a = CFArrayCreate(nullptr, values, 1, nullptr);
  EXPECT_EQ(CFArrayGetValueAtIndex(a, 0), &x);
  CFRelease(a);
}

} // namespace
