/*
 * Checks that the application and the update subsystem are joined: the fixture installs the host
 * before each test, one test compares the build the host reports with the application's own, and
 * the other chooses the Help menu item and looks for the window among Qt's top-level widgets.
 */
#include "app/AppUpdateHost.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "app/ServiceSettings.h"
#include "platform/framework/MenuBar.h"
#include "tests/app/AppTestSupport.h"
#include "update/UpdateWindow.h"

namespace {

class AppUpdateHostTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    AppUpdateHost::Install();
  }
  void TearDown() override {
    // updateWindows() returns a vector of its own, so deleting windows here does not disturb the
    // walk, and the next test finds none left over.
    for (UpdateWindow* w : updateWindows())
      delete w;
    app().UpdateWindowMaker = nullptr;
    AppTest::TearDown();
  }
  static std::vector<UpdateWindow*> updateWindows() {
    std::vector<UpdateWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* u = dynamic_cast<UpdateWindow*>(w))
        found.push_back(u);
    return found;
  }
};

} // namespace

TEST_F(AppUpdateHostTest, TheUpdateSubsystemSeesTheRunningBuild) {
  ASSERT_NE(UpdateWindow::Host(), nullptr);
  EXPECT_EQ(UpdateWindow::Host()->NonReleaseVersion(), app().Build());
}

TEST_F(AppUpdateHostTest, CheckForUpdatesFromTheHelpMenuShowsTheUpdateWindow) {
  // Nothing listens there: the check ends in its error state, the window stays shown.
  ServiceSettings::SetForTesting(std::map<std::string, std::string>{
      {ServiceSettings::kPublisherWebSite, "https://127.0.0.1:9"}});
  ASSERT_TRUE(updateWindows().empty());
  EXPECT_TRUE(MenuBar::Choose(*MenuBar::Item("HelpCheckforUpdates")));
  const std::vector<UpdateWindow*> shown = updateWindows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->isVisible());
}
