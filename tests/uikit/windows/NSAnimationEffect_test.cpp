/*
 * Checks that an animation effect reaches the system call with the right kind, centre and size,
 * and that missing system functions are tolerated. A sink installed by the fixture records the
 * effects in a list instead of relying on anything visible. The fixture also fixes the screen at
 * 1440 by 900, because the vertical coordinate is converted with the screen height.
 */
#include "uikit/windows/NSAnimationEffect.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/cocoa/AnimationEffect.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "tests/uikit/windows/WindowTestSupport.h"

namespace {

struct Shown {
  NSAnimationEffectType effect;
  NSPoint centre;
  NSSize size;
};

class NSAnimationEffectTest : public ::testing::Test {
protected:
  void SetUp() override {
    support.screens({Screen{0, 0, 1440, 900, 0, 22, 1440, 878}});
    SetAnimationEffectSinkForTesting([this](NSAnimationEffectType e, NSPoint c, NSSize s) {
      shown.push_back({e, c, s});
    });
  }
  // The sink captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { SetAnimationEffectSinkForTesting(nullptr); }
  WindowTestSupport support;
  std::vector<Shown> shown;
};

} // namespace

TEST_F(NSAnimationEffectTest, ThePoofIsCentredOnThePointInTheSystemsCoordinates) {
  NSAnimationEffect::ShowPoof(500, 300, 0, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].effect, NSAnimationEffectPoof);
  EXPECT_FLOAT_EQ(shown[0].centre.x, 500);
  // The system counts y from the bottom: 900 - 300 = 600. The full height is used, not the 878
  // below the menu bar.
  EXPECT_FLOAT_EQ(shown[0].centre.y, 600);
  EXPECT_FLOAT_EQ(shown[0].size.width, 0);
}

TEST_F(NSAnimationEffectTest, AMissingFunctionEndsTheCallQuietly) {
  {
    SystemLibraries::ScopedHiddenFunction hidden("Cocoa.framework", "NSShowAnimationEffect");
    EXPECT_NO_THROW(NSAnimationEffect::ShowPoof(1, 2, 0, 0));
  }
  {
    SystemLibraries::ScopedHiddenFunction hidden("Cocoa.framework", "NSApplicationLoad");
    EXPECT_NO_THROW(NSAnimationEffect::ShowEffect(0, 1, 2, 3, 4));
  }
  EXPECT_TRUE(shown.empty());
  // The same call as above now gets through, which shows that the hidden function was what kept
  // the list empty.
  NSAnimationEffect::ShowEffect(0, 1, 2, 3, 4);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(NSAnimationEffectTest, PoolsAreMadeAndReleased) {
  id pool = NSAnimationEffect::NewAutoreleasePool();
  ASSERT_NE(pool, nullptr);
  EXPECT_STREQ(class_getName(object_getClass(pool)), "NSAutoreleasePool");
  NSAnimationEffect::ReleaseNSAutoreleasePool(pool);
  // Releasing a null pool is allowed and does nothing.
  NSAnimationEffect::ReleaseNSAutoreleasePool(nullptr);
}
