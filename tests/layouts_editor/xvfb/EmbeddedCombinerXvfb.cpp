// The layouts editor on a real X server with a window manager (run by
// tests/uikit/xvfb/xvfb-run-test.sh): a row of the image list dragged with
// the real pointer onto a filled slot of the page, and screenshots of the
// editor with each tool panel in PD_SCREENSHOT_DIR for review.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "../CombinerTestSupport.h"
#include "app/otherSharedComponents.h"
#include "layouts/builtin/AllImagesCombinerLayout.h"
#include "layouts/builtin/CollageCombinerLayout.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"
#include "layouts/builtin/SpecificSizeLayout.h"
#include "layouts/imageLayoutObject.h"
#include "uikit/windows/AnimationCore.h"

namespace {

constexpr int kWait = 10000;

void screenshot(const QString& name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(dir + "/" + name);
}

// Lets the panel slides run to their end.
void settle() {
  QTest::qWait(600);
}

class WithWindowManager : public CombinerTest {
protected:
  void SetUp() override {
    // The shipped resources, so that the chooser shows its real tiles, and real drags.
    LayoutsEditorTest::SetUp();
    unsetenv("PD_RESOURCES_DIR");
    otherSharedComponents::ResetFoldersForTesting();
    DragItem::SetDragSinkForTesting(nullptr);
    editor().Configure();
    AnimationCore::Start();
    editor().setWindowTitle("Print & Layouts");
    editor().move(60, 60);
    editor().resize(EmbeddedCombiner::kWidth, EmbeddedCombiner::kHeight);
    editor().show();
    editor().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor(), kWait));
    const uint32_t colours[] = {0xD03020, 0x2060D0, 0x30A040, 0xE0B020};
    for (uint32_t c : colours)
      editor().appendCombinerItemRef(imageRef(320, 240, Color::FromInteger(c)));
    editor().updatelistboxlist();
  }
  void TearDown() override {
    AnimationCore::Stop();
    CombinerTest::TearDown();
  }
};

TEST_F(WithWindowManager, ARowDraggedOntoAFilledSlotExchangesTheImages) {
  auto layout = choose<AllImagesCombinerLayout>();
  ASSERT_TRUE(layout);
  settle();
  editor().displayArea.repaint();
  QTest::qWait(200);
  // Slot 1 of the page, on the screen.
  ASSERT_GE(layout->item.size(), 2u);
  std::shared_ptr<imageLayoutObject> slot;
  for (const auto& o : layout->item)
    if (auto image = std::dynamic_pointer_cast<imageLayoutObject>(o);
        image && layout->imagePosition(image.get()) == 1)
      slot = image;
  ASSERT_TRUE(slot);
  const QPoint onPage(
      editor().previewX + static_cast<int>((slot->Left + slot->Width / 2) * editor().previewW),
      editor().previewY + static_cast<int>((slot->Top + slot->Height / 2) * editor().previewH));
  const QPoint to = editor().displayArea.mapToGlobal(onPage);
  const QPoint from = editor().imageList.mapToGlobal(QPoint(80, 3 * 100 + 50));
  auto row3 = at(3), slot1 = at(1);
  screenshot("layouts-before-drag.png");

  // One xdotool run drives the whole drag: the drag's own loop holds this
  // thread until the drop.
  QStringList script{"mousemove",
                     QString::number(from.x()),
                     QString::number(from.y()),
                     "sleep",
                     "0.3",
                     "mousedown",
                     "1",
                     "sleep",
                     "0.2"};
  for (int step = 1; step <= 8; ++step) {
    const QPoint p = from + (to - from) * step / 8;
    script << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
           << "0.1";
  }
  script << "sleep"
         << "0.3"
         << "mouseup"
         << "1";
  ASSERT_TRUE(QProcess::startDetached("xdotool", script));
  ASSERT_TRUE(QTest::qWaitFor([&] { return at(1) == row3; }, 20000));
  EXPECT_EQ(at(3), slot1);
  QTest::qWait(300);
  screenshot("layouts-after-drag.png");
}

TEST_F(WithWindowManager, EachToolPanelShowsAboveThePage) {
  for (const char* kind : {"mosaic", "card", "size", "text"}) {
    if (std::string(kind) == "mosaic")
      choose<CollageCombinerLayout>();
    else if (std::string(kind) == "card")
      choose<GreetingCardCombinerLayout>();
    else if (std::string(kind) == "size")
      choose<SpecificSizeLayout>();
    else
      choose<AllImagesCombinerLayout>();
    settle();
    editor().repaint();
    QTest::qWait(200);
    screenshot(QString("layouts-panel-%1.png").arg(kind));
  }
}

} // namespace
