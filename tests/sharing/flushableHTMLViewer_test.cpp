#include "sharing/flushableHTMLViewer.h"

#include <gtest/gtest.h>

#include "ScriptedWebEngine.h"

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
  complete();
  EXPECT_EQ(n.complete, 0);
  EXPECT_EQ(n.canClose, 1);

  viewer->flush();
  EXPECT_EQ(engine->loadedPages.back(), "<html><head></head><body>&nbsp;</body></html>");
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

} // namespace
