// The Export dialog on a real X server with a window manager (run by
// tests/uikit/xvfb/xvfb-run-test.sh): where it opens, that it keeps its
// smallest size, and a screenshot in PD_SCREENSHOT_DIR for review.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "../ExportTestSupport.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

class WithWindowManager : public ExportTest {};

TEST_F(WithWindowManager, TheDialogOpensCentredAndKeepsItsSmallestSize) {
  auto document = openPhoto(matePhoto("Storm.jpg"));
  ASSERT_TRUE(document);
  threeEffectsOn();
  // The editor's last preview, effects applied, as the dialog's preview shows it.
  document->PreviewAfter = processor.Process(document->PreviewBase, false);

  Window parent;
  parent.Title("Photo");
  parent.resize(500, 400);
  parent.Left(40);
  parent.Top(60);
  parent.Show();
  parent.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&parent, kWait));

  SaveAsCopy& d = dialog();
  ASSERT_TRUE(d.ShowFromMainWindowEditor(processor));
  ASSERT_TRUE(WindowSystem::WaitFramed(d));
  d.resultingsize.setCurrentIndex(4);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d, kWait));
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.Filesize != "Calculating..."; }, 60000));

  const QRect area =
      QGuiApplication::screenAt(parent.frameGeometry().center())->availableGeometry();
  const QRect content = d.geometry();
  EXPECT_EQ(content.size(), QSize(800, 600));
  EXPECT_NEAR(content.center().x(), area.center().x(), 2);
  EXPECT_NEAR(content.center().y(), area.center().y(), 40); // the title bar lies above
  WindowSystem::Drawn(d);
  SaveScreenshot("export-dialog.png");

  d.resize(500, 400);
  ASSERT_TRUE(WindowSystem::ManagerSync());
  EXPECT_GE(d.width(), 800);
  EXPECT_GE(d.height(), 600);
  d.Close();
}

} // namespace
