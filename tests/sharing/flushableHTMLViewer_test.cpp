/*
 * Drives a flushableHTMLViewer through ScriptedWebEngine: the tests call the engine's document
 * events by hand and count which of them the viewer passes on. What is passed on depends on the
 * viewer's status, which moves between kIdle, kLoading and kClosePending. SilentLoad adds a clock
 * the test sets and fires the viewer's idle timer itself, so a stalled load needs no real waiting.
 * The engine has to be installed before the viewer is built, because the fixture picks it up from
 * ScriptedWebEngine::last straight afterwards.
 */
#include "sharing/flushableHTMLViewer.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "ScriptedWebEngine.h"
#include "platform/framework/System.h"

namespace {

struct Counts {
  int begin = 0, progress = 0, complete = 0, canClose = 0;
};

class Viewer : public ::testing::Test {
protected:
  void SetUp() override {
    ScriptedWebEngine::Install();
    viewer = std::make_unique<flushableHTMLViewer>();
    engine = ScriptedWebEngine::last;
    viewer->documentBegin = [this](const std::string&) { ++n.begin; };
    viewer->documentProgressChanged = [this](const std::string&, int32_t) { ++n.progress; };
    viewer->documentComplete = [this](const std::string&) {
      // The status is still kLoading while this handler runs, whereas canNowCloseWindow is called
      // when the viewer is already idle again.
      EXPECT_EQ(viewer->status, flushableHTMLViewer::kLoading);
      ++n.complete;
    };
    viewer->canNowCloseWindow = [this] {
      EXPECT_EQ(viewer->status, flushableHTMLViewer::kIdle);
      ++n.canClose;
    };
  }
  void TearDown() override { ScriptedWebEngine::Uninstall(); }
  void begin() { engine->DocumentBegin("https://a.test/"); }
  void complete() { engine->DocumentComplete("https://a.test/"); }
  std::unique_ptr<flushableHTMLViewer> viewer;
  ScriptedWebEngine* engine = nullptr;
  Counts n;
};

TEST_F(Viewer, OneCyclePerLoad) {
  engine->DocumentProgressChanged("x", 10); // idle: dropped
  complete();                               // idle: dropped
  // The second begin finds the viewer loading and the second complete finds it idle, so both are
  // dropped and each counter stops at 1.
  begin();
  begin();
  engine->DocumentProgressChanged("x", 50);
  complete();
  complete();
  EXPECT_EQ(n.begin, 1);
  EXPECT_EQ(n.progress, 1);
  EXPECT_EQ(n.complete, 1);
  EXPECT_EQ(viewer->status, flushableHTMLViewer::kIdle);
}

TEST_F(Viewer, StateTable) {
  EXPECT_FALSE(viewer->cancelClose()); // idle closes at once
  begin();
  EXPECT_TRUE(viewer->cancelClose());
  EXPECT_EQ(viewer->status, flushableHTMLViewer::kClosePending);
  EXPECT_FALSE(viewer->cancelClose()); // a second close goes through
  // With a close pending, the end of the load is told through canNowCloseWindow in place of
  // documentComplete.
  complete();
  EXPECT_EQ(n.complete, 0);
  EXPECT_EQ(n.canClose, 1);

  viewer->flush();
  EXPECT_EQ(engine->loadedPages.back(), "<html><head></head><body>&nbsp;</body></html>");
  // The blank page's own begin is not passed on, so n.begin keeps the 1 of the first load.
  begin();
  complete();
  EXPECT_EQ(n.begin, 1);
  EXPECT_EQ(viewer->status, flushableHTMLViewer::kIdle);

  viewer->flush();
  EXPECT_TRUE(viewer->cancelClose()); // held back while the blank page loads
  complete();
  EXPECT_EQ(n.canClose, 2);

  begin();
  EXPECT_TRUE(viewer->cancelClose());
  viewer->flush(); // drops the held-back close
  complete();
  EXPECT_EQ(n.canClose, 2);
}

// A load that makes no progress for the transfers' idle limit (60 s) ends
// as failed, with the reason; the clock is set and the watch ticked.
class SilentLoad : public Viewer {
protected:
  void SetUp() override {
    Viewer::SetUp();
    // The source captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    System::SetMicrosecondsSourceForTesting([this] { return seconds * 1e6; });
    viewer->Error = [this](int32_t, const std::string& message) { errors.push_back(message); };
    watch = viewer->findChild<QTimer*>("idleWatch");
  }
  void TearDown() override {
    System::SetMicrosecondsSourceForTesting(nullptr);
    Viewer::TearDown();
  }
  void at(double s) {
    seconds = s;
    QMetaObject::invokeMethod(watch, "timeout");
  }
  double seconds = 1000;
  std::vector<std::string> errors;
  QTimer* watch = nullptr;
};

TEST_F(SilentLoad, EndsAtTheIdleLimitWithTheReason) {
  ASSERT_TRUE(watch);
  EXPECT_FALSE(watch->isActive()); // nothing to watch while idle
  begin();
  EXPECT_TRUE(watch->isActive());
  // The load began at 1000 and the progress at 1030 restarts the wait, so 1090 is exactly 60 s and
  // still allowed. The repeated figure 10 does not restart it, so 1090.001 is over the limit.
  at(1030);
  engine->DocumentProgressChanged("x", 10); // moved: the wait starts again
  at(1090);
  engine->DocumentProgressChanged("x", 10); // the same figure: nothing arrived
  at(1090.001);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "The log-in page could not be loaded: the service sent nothing for 60 seconds.");
  EXPECT_EQ(engine->stops, 1);
  // The stopped load completed: the cycle ended and nothing is watched.
  EXPECT_EQ(n.complete, 1);
  EXPECT_EQ(viewer->status, flushableHTMLViewer::kIdle);
  EXPECT_FALSE(watch->isActive());
}

TEST_F(SilentLoad, AHeldBackCloseGoesAheadAtTheLimit) {
  ASSERT_TRUE(watch);
  begin();
  EXPECT_TRUE(viewer->cancelClose());
  // This is 61 s after the begin at 1000, with no progress between.
  at(1061);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(n.canClose, 1);
  EXPECT_FALSE(viewer->cancelClose());
}

TEST_F(SilentLoad, ALoadThatCompletesOrFailsIsNoLongerWatched) {
  ASSERT_TRUE(watch);
  begin();
  complete();
  EXPECT_FALSE(watch->isActive());
  begin();
  // A failure told by the engine ends the watch without the viewer stopping the engine, so stops
  // stays 0.
  engine->Error(-1, "The log-in page could not be loaded: the service could not be reached.");
  EXPECT_FALSE(watch->isActive());
  EXPECT_EQ(engine->stops, 0);
}

} // namespace
