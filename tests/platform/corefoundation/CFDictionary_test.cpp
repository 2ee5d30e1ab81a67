#include "platform/corefoundation/CFDictionary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

CFMutableDictionaryRef newDict() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                   &kCFTypeDictionaryValueCallBacks);
}

std::vector<std::string> keys(CFDictionaryRef d) {
  std::vector<const void*> k(static_cast<size_t>(CFDictionaryGetCount(d)));
  CFDictionaryGetKeysAndValues(d, k.data(), nullptr);
  std::vector<std::string> out;
  for (const void* p : k) out.push_back(CFStringGetUTF8String(static_cast<CFStringRef>(p)));
  return out;
}

TEST(CFDictionary, KeysCompareByValueAndKeepTheirFirstPlace) {
  CFMutableDictionaryRef d = newDict();
  CFDictionarySetValue(d, CFSTR("b"), kCFBooleanTrue);
  CFDictionarySetValue(d, CFSTR("a"), kCFBooleanTrue);
  CFStringRef otherB = CFStringCreateWithUTF8String("b");
  CFDictionarySetValue(d, otherB, kCFBooleanFalse);
  EXPECT_EQ(CFDictionaryGetCount(d), 2);
  EXPECT_EQ(keys(d), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(CFDictionaryGetValue(d, CFSTR("b")), kCFBooleanFalse);
  EXPECT_TRUE(CFDictionaryContainsKey(d, otherB));
  CFRelease(otherB);
  CFDictionaryAddValue(d, CFSTR("a"), kCFBooleanFalse);
  EXPECT_EQ(CFDictionaryGetValue(d, CFSTR("a")), kCFBooleanTrue);
  CFDictionaryReplaceValue(d, CFSTR("zz"), kCFBooleanFalse);
  EXPECT_FALSE(CFDictionaryContainsKey(d, CFSTR("zz")));
  CFRelease(d);
}

TEST(CFDictionary, RetainsKeysAndValuesAndReleasesReplacedOnes) {
  CFMutableDictionaryRef d = newDict();
  CFStringRef key = CFStringCreateWithUTF8String("k");
  int32_t one = 1;
  CFNumberRef v1 = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
  CFNumberRef v2 = CFNumberCreate(nullptr, kCFNumberSInt32Type, &one);
  CFDictionarySetValue(d, key, v1);
  EXPECT_EQ(CFGetRetainCount(key), 2);
  EXPECT_EQ(CFGetRetainCount(v1), 2);
  CFDictionarySetValue(d, key, v2);
  EXPECT_EQ(CFGetRetainCount(v1), 1);
  EXPECT_EQ(CFGetRetainCount(v2), 2);
  CFDictionaryRemoveValue(d, key);
  EXPECT_EQ(CFGetRetainCount(key), 1);
  EXPECT_EQ(CFGetRetainCount(v2), 1);
  CFRelease(d);
  CFRelease(key);
  CFRelease(v1);
  CFRelease(v2);
}

TEST(CFDictionary, ManyRemovalsKeepOrderAndLookups) {
  CFMutableDictionaryRef d = newDict();
  std::vector<CFStringRef> ks;
  for (int i = 0; i < 200; ++i) {
    ks.push_back(CFStringCreateWithUTF8String("key" + std::to_string(i)));
    CFDictionarySetValue(d, ks.back(), kCFBooleanTrue);
  }
  for (int i = 0; i < 200; i += 2) CFDictionaryRemoveValue(d, ks[static_cast<size_t>(i)]);
  EXPECT_EQ(CFDictionaryGetCount(d), 100);
  std::vector<std::string> k = keys(d);
  EXPECT_EQ(k.front(), "key1");
  EXPECT_EQ(k.back(), "key199");
  EXPECT_TRUE(CFDictionaryContainsKey(d, ks[199]));
  EXPECT_FALSE(CFDictionaryContainsKey(d, ks[198]));
  for (CFStringRef s : ks) CFRelease(s);
  CFRelease(d);
}

TEST(CFDictionary, CopiesShareValuesAndImmutableOnesRefuseChanges) {
  CFMutableDictionaryRef d = newDict();
  CFMutableDictionaryRef inner = newDict();
  CFDictionarySetValue(d, CFSTR("{TIFF}"), inner);
  CFMutableDictionaryRef copy = CFDictionaryCreateMutableCopy(nullptr, 0, d);
  EXPECT_EQ(CFDictionaryGetValue(copy, CFSTR("{TIFF}")), inner);
  CFDictionarySetValue(copy, CFSTR("x"), kCFBooleanTrue);
  EXPECT_EQ(CFDictionaryGetCount(d), 1);
  CFDictionaryRef frozen = CFDictionaryCreateCopy(nullptr, d);
  CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(frozen), CFSTR("x"), kCFBooleanTrue);
  EXPECT_EQ(CFDictionaryGetCount(frozen), 1);
  EXPECT_TRUE(CFEqual(frozen, d));
  EXPECT_FALSE(CFEqual(copy, d));
  CFRelease(frozen);
  CFRelease(copy);
  CFRelease(inner);
  CFRelease(d);
}

} // namespace
