#include "foundation_bridge/CFBoolean.h"

#include <gtest/gtest.h>

#include "platform/corefoundation/CFNumber.h"

namespace {

TEST(CFBoolean, HoldsTheSharedConstantsThatNeverDie) {
  CFIndex before = CFGetRetainCount(kCFBooleanTrue);
  {
    CFBoolean a(true), b(true), f(false);
    EXPECT_EQ(a.Handle(), kCFBooleanTrue);
    EXPECT_EQ(a.Handle(), b.Handle());
    EXPECT_TRUE(a.BooleanValue());
    EXPECT_FALSE(f.BooleanValue());
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(CFBoolean::ConvertToBoolean(kCFBooleanTrue, false));
  EXPECT_EQ(CFGetRetainCount(kCFBooleanTrue), before);
  EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
  EXPECT_FALSE(CFBoolean::ConvertToBoolean(nullptr, true));
  EXPECT_EQ(CFBoolean::Create(nullptr, true), nullptr);
}

} // namespace
