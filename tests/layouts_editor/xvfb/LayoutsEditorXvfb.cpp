// The layouts editor on a real X server with a window manager (run by
// tests/uikit/xvfb/xvfb-run-test.sh): a row of the image list dragged with
// real input events (xdotool) onto a filled slot of the page exchanges the
// two images, and files dragged from another program onto the page and the
// image list join the image set; a screenshot in PD_SCREENSHOT_DIR for review.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "../LayoutsEditorTestSupport.h"
#include "tests/support/OutsideDrag.h"
#include "tests/support/Screenshot.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

class WithWindowManager : public LayoutsEditorTest {
protected:
  // The editor in a window of its size, set up with the shipped layouts.
  EditorUnderTest& inWindow(QWidget& window) {
    window.setWindowTitle("Print & Layout");
    window.resize(EmbeddedCombiner::kWidth, EmbeddedCombiner::kHeight);
    EditorUnderTest& e = editor();
    e.setParent(&window);
    e.Configure();
    return e;
  }
};

TEST_F(WithWindowManager, AListRowDroppedOnAFilledSlotExchangesTheImages) {
  DragItem::SetDragSinkForTesting(nullptr);
  shippedLayout("Two.cLay", layoutText({"Name: Two", "PageOrientation: Landscape",
                                        "Image: 5,10,40,80\t\tFFFFFF\t0\t0\t100",
                                        "Image: 55,10,40,80\t\tFFFFFF\t0\t0\t100"}));
  QWidget window;
  EditorUnderTest& e = inWindow(window);
  const CombinerItemRefRef red = imageRef(120, 90, Color(220, 40, 40));
  const CombinerItemRefRef blue = imageRef(120, 90, Color(40, 60, 220));
  e.appendCombinerItemRef(red);
  e.appendCombinerItemRef(blue);
  e.updatelistboxlist();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWait));
  ASSERT_TRUE(WindowSystem::WaitFramed(window));
  WindowSystem::Drawn(window);
  ASSERT_EQ(e.SelectedLayout->Name, "Two");
  ASSERT_GT(e.previewW, 0);

  // From the middle of row 1 (blue, key 1) to the middle of slot 0 (red).
  const QPoint from = e.imageList.mapToGlobal(QPoint(e.imageList.width() / 2, 150));
  const QPoint to = e.displayArea.mapToGlobal(
      QPoint(e.previewX + e.previewW * 25 / 100, e.previewY + e.previewH / 2));
  QProcess xdotool;
  xdotool.start("xdotool", HandDragSteps(from, to));
  ASSERT_TRUE(xdotool.waitForStarted(kWait));
  ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000));
  // The drop is over once the rows have changed places.
  WindowSystem::Sync();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return e.items->Value(Variant(0)).As<CombinerItemRef>() == blue && !e.DropZone; },
      kWait));

  ASSERT_EQ(e.items->Count(), 2);
  EXPECT_EQ(e.items->Value(Variant(0)).As<CombinerItemRef>(), blue);
  EXPECT_EQ(e.items->Value(Variant(1)).As<CombinerItemRef>(), red);
  EXPECT_FALSE(e.DropZone);
  WindowSystem::Drawn(window);
  SaveScreenshot("layouts-editor.png");
  e.setParent(nullptr);
}

TEST_F(WithWindowManager, FilesFromAnotherProgramJoinTheImageSetOnThePageAndTheList) {
  DragItem::SetDragSinkForTesting(nullptr);
  shippedLayout("One.cLay", layoutText({"Name: One", "PageOrientation: Landscape",
                                        "Image: 5,10,90,80\t\tFFFFFF\t0\t0\t100"}));
  QWidget window;
  EditorUnderTest& e = inWindow(window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWait));
  ASSERT_GT(e.previewW, 0);
  const struct {
    const char* target;
    QWidget* widget;
    QPoint at;
  } cases[] = {
      {"the page", &e.displayArea,
       QPoint(e.previewX + e.previewW / 2, e.previewY + e.previewH / 2)},
      {"the image list", &e.imageList, QPoint(e.imageList.width() / 2, 300)},
  };
  int count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(QColor(40, 160, 60));
    const QString file =
        QString::fromStdString(temp("photo" + std::to_string(count) + ".png")->NativePath());
    ASSERT_TRUE(photo.save(file));
    OutsideDrag drag({file});
    EXPECT_NE(drag.DropAt(c.widget->mapToGlobal(c.at)), 0) << drag.Failure().toStdString();
    ++count;
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.items->Count() == count; }, kWait));
    EXPECT_EQ(e.imageList.ListCount(), count);
  }
  SaveScreenshot("layouts-editor-outside-drops.png");
  e.setParent(nullptr);
}

} // namespace
