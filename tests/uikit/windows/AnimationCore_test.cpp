/*
 * Steps the animation queue by hand and checks where controls and windows stand after each tick.
 * The timer and the task list are shared by the whole process, so the fixture empties the list and
 * starts the core before each test, then stops and empties it afterwards. Animate adds a task with
 * a number of frames, each tick moves its item one frame along, and a task leaves the list with
 * its last frame.
 */
#include "uikit/windows/AnimationCore.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Window.h"

namespace {

class AnimationCoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    AnimationCore::Tasks().clear();
    AnimationCore::Start();
  }
  void TearDown() override {
    AnimationCore::Stop();
    AnimationCore::Tasks().clear();
  }
  // Needs a started core, since AnimTimer() is null after Stop(). Firing directly keeps the tests
  // free of waiting.
  static void tick() { AnimationCore::AnimTimer()->Fire(); }
  QWidget parent;
};

} // namespace

TEST_F(AnimationCoreTest, TheTimerRunsAt24FramesAPeriodOf41ms) {
  // 1000 / 24 is 41.67, cut to whole milliseconds. Rates of 0 and below are ignored further down.
  EXPECT_EQ(AnimationCore::AnimTimer()->Period(), 41);
  EXPECT_EQ(AnimationCore::AnimTimer()->Mode(), Timer::ModeMultiple);
  EXPECT_EQ(AnimationCore::FPS(), 24);
  AnimationCore::FPS(0);
  AnimationCore::FPS(-5);
  EXPECT_EQ(AnimationCore::FPS(), 24);
  AnimationCore::Stop();
  EXPECT_EQ(AnimationCore::FPS(), 0);
  AnimationCore::FPS(24);
  EXPECT_EQ(AnimationCore::AnimTimer(), nullptr);
}

TEST_F(AnimationCoreTest, CreateRectTakesTopLeftHeightWidth) {
  const AnimationRect r = AnimationCore::CreateRect(-1, -1, 300, 200);
  // AnimationRect holds left, top, width, height, so height and width change places on the way in.
  EXPECT_EQ(r, (AnimationRect{-1, -1, 200, 300}));
}

TEST_F(AnimationCoreTest, AControlStepsAlongItsPathInSixTicks) {
  struct Case {
    int target;
    std::vector<int> lefts;
  } cases[] = {
      {100, {16, 33, 50, 66, 83, 100}},
      {-100, {-16, -33, -50, -66, -83, -100}},
  };
  for (const Case& c : cases) {
    QWidget control(&parent);
    control.setGeometry(0, 10, 50, 20);
    // A quarter second at 24 frames is 6 ticks. Tick k puts the control at target * k / 6, cut
    // towards zero: 100 * 1 / 6 is 16, and -100 gives -16, not -17. The sixth tick hits the target
    // exactly.
    AnimationCore::Animate(&control, AnimationCore::CreateRect(10, c.target, 20, 50), 0.25);
    ASSERT_EQ(AnimationCore::Tasks().size(), 1u);
    EXPECT_EQ(AnimationCore::Tasks()[0]->Frames(), 6);
    EXPECT_EQ(control.x(), 0) << "nothing moves before the first tick";
    std::vector<int> seen;
    for (int k = 0; k < 6; ++k) {
      tick();
      seen.push_back(control.x());
      EXPECT_EQ(control.y(), 10);
      EXPECT_EQ(control.width(), 50);
    }
    EXPECT_EQ(seen, c.lefts);
    EXPECT_TRUE(AnimationCore::Tasks().empty());
  }
}

TEST_F(AnimationCoreTest, KeptValuesLeaveTheControlWhereItIs) {
  QWidget control(&parent);
  control.setGeometry(5, 6, 70, 80);
  const int k = AnimationCore::kKeep;
  AnimationCore::Animate(&control, 0.25, k, k, k, k);
  for (int i = 0; i < 5; ++i) {
    tick();
    EXPECT_EQ(control.geometry(), QRect(5, 6, 70, 80));
  }
  EXPECT_EQ(AnimationCore::Tasks().size(), 1u);
  tick();
  EXPECT_TRUE(AnimationCore::Tasks().empty());
  // Here -1 is a real left position; only kKeep takes the current value, so top stays 6 and height
  // 80.
  AnimationCore::Animate(&control, 0.25, -1, k, 100, k);
  EXPECT_EQ(AnimationCore::Tasks()[0]->NewRect, (AnimationRect{-1, 6, 100, 80}));
}

TEST_F(AnimationCoreTest, TwoTasksOnOneItemEndAtTheFirstOnesTarget) {
  QWidget control(&parent);
  control.setGeometry(0, 0, 10, 10);
  AnimationCore::Animate(&control, AnimationCore::CreateRect(0, 60, 10, 10), 0.25);
  AnimationCore::Animate(&control, AnimationCore::CreateRect(0, 120, 10, 10), 0.25);
  tick();
  EXPECT_EQ(control.x(), 20); // the second path decides while both run
  for (int i = 0; i < 4; ++i)
    tick();
  // After five ticks the second path is at 120 * 5 / 6, or 100, and the first at 50. The last tick
  // then leaves the control at 60, not 120.
  EXPECT_EQ(control.x(), 100);
  tick();
  EXPECT_EQ(control.x(), 60);
  EXPECT_TRUE(AnimationCore::Tasks().empty());
}

TEST_F(AnimationCoreTest, AMovedControlReturnsToItsPath) {
  QWidget control(&parent);
  control.setGeometry(0, 0, 10, 10);
  AnimationCore::Animate(&control, AnimationCore::CreateRect(0, 60, 10, 10), 0.25);
  tick();
  control.move(500, 500);
  tick();
  // The path is worked out from the starting point, not from where the control is: 60 * 2 / 6 is
  // 20, whatever move() did in between.
  EXPECT_EQ(control.pos(), QPoint(20, 0));
}

TEST_F(AnimationCoreTest, StopAndStartKeepTheQueuedFrames) {
  QWidget control(&parent);
  control.setGeometry(0, 0, 10, 10);
  AnimationCore::Animate(&control, AnimationCore::CreateRect(0, 60, 10, 10), 0.25);
  tick();
  tick();
  AnimationCore::Stop();
  // Duration reads 0 while the core is stopped, as FPS does, but the frames already run are kept:
  // the next tick is the third, at 60 * 3 / 6.
  EXPECT_DOUBLE_EQ(AnimationCore::Tasks()[0]->Duration(), 0.0);
  AnimationCore::Start();
  tick();
  EXPECT_EQ(control.x(), 30);
  EXPECT_EQ(AnimationCore::Tasks()[0]->Frame, 3);
}

TEST_F(AnimationCoreTest, UnderOneFrameReachesTheTargetAtTheNextTickAndLeaves) {
  for (double seconds : {0.0, 0.01, -1.0}) {
    QWidget control(&parent);
    control.setGeometry(0, 0, 10, 10);
    AnimationCore::Animate(&control, AnimationCore::CreateRect(7, 8, 9, 11), seconds);
    tick();
    EXPECT_EQ(control.geometry(), QRect(8, 7, 11, 9)) << seconds;
    EXPECT_TRUE(AnimationCore::Tasks().empty()) << seconds;
  }
}

TEST_F(AnimationCoreTest, WindowsAnimateTheirContentRectangle) {
  Window w;
  w.setGeometry(100, 100, 300, 200);
  AnimationCore::Animate(&w, AnimationCore::CreateRect(160, 40, 260, 360), 0.25);
  for (int i = 0; i < 6; ++i)
    tick();
  EXPECT_EQ(w.geometry(), QRect(40, 160, 360, 260));
}

TEST_F(AnimationCoreTest, ATaskWhoseItemIsGoneReadsZerosAndFinishes) {
  auto control = std::make_unique<QWidget>(&parent);
  AnimationTaskRef task = AnimationCore::NewAnimationTask(control.get());
  task->Frames(2);
  task->NewRect = AnimationRect{1, 2, 3, 4};
  task->Run();
  // The item dies while its task is queued. The task must notice this, read an empty rectangle and
  // still use up its two frames.
  control.reset();
  EXPECT_EQ(task->GetCurrentRect(), AnimationRect{});
  tick();
  tick();
  EXPECT_TRUE(AnimationCore::Tasks().empty());
  EXPECT_THROW(AnimationCore::NewAnimationTask(nullptr), NilObjectException);
}
