#include "platform/corefoundation/CFRuntime.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Runtime.h"

namespace {

int destroyed = 0;

class Probe final : public CFRuntimeObject {
public:
  explicit Probe(int v) : CFRuntimeObject(CFRuntimeRegisterClass("TestProbe")), v_(v) {}
  ~Probe() override { ++destroyed; }
  bool equals(const CFRuntimeObject& o) const override { return v_ == static_cast<const Probe&>(o).v_; }
  CFHashCode hash() const override { return static_cast<CFHashCode>(v_); }
  std::string description() const override { return "probe " + std::to_string(v_); }

private:
  int v_;
};

TEST(CFRuntime, CountsRiseAndFallAndTheLastReleaseFrees) {
  destroyed = 0;
  Probe* p = CFRuntimeCreate<Probe>(7);
  EXPECT_EQ(CFGetRetainCount(p), 1);
  EXPECT_EQ(CFRetain(p), p);
  EXPECT_EQ(CFGetRetainCount(p), 2);
  CFRelease(p);
  EXPECT_EQ(destroyed, 0);
  CFRelease(p);
  EXPECT_EQ(destroyed, 1);
}

TEST(CFRuntime, LiveObjectsAreCounted) {
  const int64_t before = Runtime::ObjectCount();
  Probe* p = CFRuntimeCreate<Probe>(1);
  Probe* q = CFRuntimeCreate<Probe>(2);
  EXPECT_EQ(Runtime::ObjectCount(), before + 2);
  CFRetain(p);
  CFRelease(p);
  EXPECT_EQ(Runtime::ObjectCount(), before + 2);
  CFRelease(p);
  CFRelease(q);
  EXPECT_EQ(Runtime::ObjectCount(), before);
}

TEST(CFRuntime, ClassesGetStableIdsAndNames) {
  CFTypeID id = CFRuntimeRegisterClass("TestProbe");
  EXPECT_GE(id, static_cast<CFTypeID>(kCFRuntimeFirstDynamicTypeID));
  EXPECT_EQ(CFRuntimeRegisterClass("TestProbe"), id);
  EXPECT_EQ(CFRuntimeRegisterClass("CGColor"), static_cast<CFTypeID>(kCFRuntimeCGColorTypeID));
  EXPECT_EQ(CFRuntimeClassName(kCFRuntimeStringTypeID), "CFString");
  EXPECT_EQ(CFRuntimeClassName(12345), "");
  CFStringRef d = CFCopyTypeIDDescription(id);
  EXPECT_EQ(CFStringGetUTF8String(d), "TestProbe");
  CFRelease(d);
  EXPECT_EQ(CFCopyTypeIDDescription(12345), nullptr);
}

TEST(CFRuntime, EqualityHashAndDescriptionGoThroughTheClass) {
  Probe* a = CFRuntimeCreate<Probe>(3);
  Probe* b = CFRuntimeCreate<Probe>(3);
  EXPECT_TRUE(CFEqual(a, b));
  EXPECT_EQ(CFHash(a), 3u);
  EXPECT_EQ(CFGetTypeID(a), CFRuntimeRegisterClass("TestProbe"));
  CFStringRef d = CFCopyDescription(a);
  EXPECT_EQ(CFStringGetUTF8String(d), "probe 3");
  CFRelease(d);
  // Different types never compare equal, whatever their contents.
  int32_t three = 3;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &three);
  EXPECT_FALSE(CFEqual(a, n));
  CFRelease(n);
  CFRelease(a);
  CFRelease(b);
}

TEST(CFRuntime, NullReferencesAreHarmless) {
  EXPECT_EQ(CFRetain(nullptr), nullptr);
  CFRelease(nullptr);
  EXPECT_EQ(CFGetRetainCount(nullptr), 0);
  EXPECT_EQ(CFGetTypeID(nullptr), static_cast<CFTypeID>(kCFRuntimeNotATypeID));
  EXPECT_FALSE(CFEqual(nullptr, nullptr));
  EXPECT_EQ(CFCopyDescription(nullptr), nullptr);
}

TEST(CFRuntime, ConstantsNeverDie) {
  CFTypeRef constants[] = {kCFBooleanTrue, kCFBooleanFalse, kCFNull, CFSTR("abc")};
  for (CFTypeRef c : constants) {
    CFIndex before = CFGetRetainCount(c);
    for (int i = 0; i < 5; ++i) CFRelease(c);
    CFRetain(c);
    EXPECT_EQ(CFGetRetainCount(c), before);
  }
  EXPECT_EQ(CFGetTypeID(kCFNull), CFNullGetTypeID());
  EXPECT_EQ(CFSTR("abc"), CFSTR("abc"));
}

} // namespace
