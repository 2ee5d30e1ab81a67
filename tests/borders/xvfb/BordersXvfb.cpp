// The border selector above its window and the border editor on a real X
// server with a window manager (run by tests/uikit/xvfb/xvfb-run-test.sh):
// where they show, and a screenshot of each in PD_SCREENSHOT_DIR (the
// temporary folder by default) for review.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "borders/BorderSelector.h"
#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "borders/FrameMaker.h"
#include "platform/framework/SpecialFolder.h"
#include "tests/borders/BordersTestSupport.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

void screenshot(const char* name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  QProcess::execute("import", {"-window", "root", dir + "/" + name});
}

class HostWithWindow : public FakeBordersHost {
public:
  QWidget* window = nullptr;
  QWidget* MainWindow() override { return window; }
};

// The built-in borders, with the user's folder in a temporary place.
class WithWindowManager : public ::testing::Test {
protected:
  WithWindowManager() {
    fixture.styles.host->resources = SpecialFolder::Resources();
    IBordersHost::Set(host);
    BorderStorage::Load();
    main.setWindowTitle("Plumora Duvida");
    main.setCentralWidget(new QLabel("The photo editor"));
    main.setGeometry(80, 80, 900, 600);
    host->window = &main;
  }
  BordersFixture fixture;
  std::shared_ptr<HostWithWindow> host = std::make_shared<HostWithWindow>();
  QMainWindow main;
};

TEST_F(WithWindowManager, TheSelectorFloatsAboveTheMainWindowWithTheBuiltInBorders) {
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, kWait));
  ASSERT_EQ(BorderStorage::Count(), 8);
  auto module = effectModule::Make<EffectModuleBorder>();
  module->ResetSettings();
  host->processor.SelectedEffect(module);
  QCursor::setPos(400, 300);
  BorderSelector& selector = BorderSelector::Instance();
  selector.Choose(module.get());
  ASSERT_TRUE(WindowSystem::WaitFramed(selector));
  EXPECT_TRUE(selector.isVisible());
  EXPECT_TRUE(selector.windowFlags() & Qt::Tool);
  ASSERT_NE(selector.windowHandle(), nullptr);
  EXPECT_EQ(selector.windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(selector.size(), QSize(BorderSelector::kWidth, BorderSelector::kHeight));
  ASSERT_EQ(selector.myViewer().SelectedCount(), 1);
  EXPECT_EQ(selector.myViewer().SelectedItem(0), BorderStorage::item[0]);
  EXPECT_EQ(selector.ifkSegmentView1.Segment[1]->Caption, "9 Borders");
  WindowSystem::Drawn(selector);
  screenshot("border-selector.png");

  // The main window activated again: the selector stays above it.
  main.activateWindow();
  main.raise();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main, kWait));
  ASSERT_TRUE(WindowSystem::ManagerSync());
  EXPECT_TRUE(selector.isVisible());
  screenshot("border-selector-over-active-main.png");
  selector.Close();
}

TEST_F(WithWindowManager, TheEditorShowsTheFrameAndThePhotoRectangle) {
  FrameMaker editor;
  BorderModuleItemRef border = BorderStorage::item[0];
  ASSERT_TRUE(editor.fillForEdit(border));
  editor.show();
  ASSERT_TRUE(WindowSystem::WaitFramed(editor));
  EXPECT_EQ(editor.size(), QSize(FrameMaker::kWidth, FrameMaker::kHeight));
  WindowSystem::Drawn(editor);
  screenshot("border-editor.png");
  editor.typeMenu.ListIndex(6);
  WindowSystem::Drawn(editor);
  screenshot("border-editor-kind6.png");
  editor.reject();
}

} // namespace
