/*
 * Drags an ifkSplitter with synthetic mouse events and checks where it lands, which callbacks it
 * raises and how the controls attached to it follow. Points are given in window coordinates and
 * mapped into the splitter, which moves under the mouse. Dragging and Dragged add their names to
 * events, so the tests can check order as well as number. Assigning Position goes through the same
 * callbacks but keeps to the limits differently from a drag.
 */
#include "uikit/controls/ifkSplitter.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/framework/Canvas.h"
#include "platform/framework/ContainerControl.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

class Splitter : public ::testing::Test {
protected:
  Splitter() : window(800, 300) {
    // The window is the parent and deletes the splitter, so the fixture's pointer is not an owning
    // one.
    splitter = new ifkSplitter(&window);
    splitter->setGeometry(200, 0, 10, 300);
    splitter->show();
    (void)QTest::qWaitForWindowExposed(&window);
    splitter->Dragging = [this] { events.push_back("dragging"); };
    splitter->Dragged = [this] { events.push_back("dragged"); };
  }
  // The mouse, held on the splitter, goes to x (or y) in the window.
  void press(ifkSplitter& s, QPoint inWindow) {
    QTest::mousePress(&s, Qt::LeftButton, {}, s.mapFrom(&window, inWindow));
  }
  // Mapped anew at each call, because the last step may have moved the splitter: window x 705 is 5
  // inside it at 700 but 568 from its edge at 137.
  void drag(ifkSplitter& s, QPoint inWindow) { QTest::mouseMove(&s, s.mapFrom(&window, inWindow)); }
  void release(ifkSplitter& s, QPoint inWindow) {
    QTest::mouseRelease(&s, Qt::LeftButton, {}, s.mapFrom(&window, inWindow));
  }

  std::vector<std::string> events;
  uikittest::TestWindow window;
  ifkSplitter* splitter = nullptr;
};

TEST_F(Splitter, DragsStopAtTheLimits) {
  splitter->Minimum = 137;
  press(*splitter, {205, 50});
  drag(*splitter, {100, 50});
  EXPECT_EQ(splitter->Left(), 137);
  drag(*splitter, {705, 50}); // no far limit
  EXPECT_EQ(splitter->Left(), 700);
  release(*splitter, {705, 50});
  splitter->Maximum = 300;
  press(*splitter, {705, 50});
  drag(*splitter, {600, 50});
  // The splitter is 10 wide, so a drag puts its left edge at 300 - 10 at most.
  EXPECT_EQ(splitter->Left(), 290); // its far edge stops at the limit
  release(*splitter, {600, 50});
  splitter->Position(300);
  EXPECT_EQ(splitter->Left(), 300); // an assignment limits the position itself
}

TEST_F(Splitter, ANegativeMaximumLimitsOnlyAssignments) {
  splitter->Maximum = -5;
  press(*splitter, {205, 50});
  drag(*splitter, {505, 50});
  EXPECT_EQ(splitter->Left(), 500);
  release(*splitter, {505, 50});
  splitter->Position(100);
  // A drag passes over the negative Maximum, but an assignment obeys it: 100 is above -5, so -5 is
  // what it gets.
  EXPECT_EQ(splitter->Left(), -5);
}

TEST_F(Splitter, EveryStepRaisesDraggingAndTheReleaseDragged) {
  press(*splitter, {205, 50});
  drag(*splitter, {210, 50});
  drag(*splitter, {210, 60}); // nothing moved, still a step
  release(*splitter, {210, 60});
  EXPECT_EQ(events, (std::vector<std::string>{"dragging", "dragging", "dragged"}));
  events.clear();
  splitter->Position(splitter->Position());
  EXPECT_EQ(events, (std::vector<std::string>{"dragging", "dragged"}));
}

TEST_F(Splitter, AttachedControlsFollowByTheirSides) {
  Canvas left(&window), right(&window), travels(&window), other(&window);
  left.setGeometry(10, 0, 190, 300);
  right.setGeometry(210, 0, 500, 300);
  travels.setGeometry(100, 0, 20, 20);
  other.setGeometry(0, 0, 30, 30);
  // The second argument says how a control follows. With the splitter going from 200 to 230, 3
  // moves the right edge (width 190 to 220), 1 moves the left edge and keeps the right one (left
  // 210 to 240, width 500 to 470), 0 moves the whole control, and 9 does nothing.
  splitter->AddControl(&left, 3);
  splitter->AddControl(&right, 1);
  splitter->AddControl(&travels, 0);
  splitter->AddControl(&other, 9);
  splitter->Position(230);
  EXPECT_EQ(left.width(), 220);
  EXPECT_EQ(right.width(), 470);
  EXPECT_EQ(right.Left(), 240);
  EXPECT_EQ(travels.Left(), 130);
  EXPECT_EQ(other.geometry(), QRect(0, 0, 30, 30));
  splitter->RemoveControl(&travels);
  press(*splitter, {235, 50});
  drag(*splitter, {245, 50});
  release(*splitter, {245, 50});
  EXPECT_EQ(left.width(), 230);
  EXPECT_EQ(right.Left(), 250);
  EXPECT_EQ(travels.Left(), 130);
}

TEST_F(Splitter, OnlyControlsAreAttached) {
  QObject notAControl;
  QWidget aWindow;
  splitter->AddControl(&notAControl, 0);
  splitter->AddControl(nullptr, 0);
  // A plain QWidget is no more accepted than a QObject or null; its position after the next move
  // proves it.
  splitter->AddControl(&aWindow, 0);
  aWindow.move(5, 5);
  splitter->Position(250);
  EXPECT_EQ(aWindow.pos(), QPoint(5, 5));
  splitter->RemoveControl(&notAControl);
}

TEST_F(Splitter, UpAndDownAndNeither) {
  Canvas above(&window), moving(&window);
  above.setGeometry(0, 0, 100, 100);
  moving.setGeometry(0, 150, 10, 10);
  splitter->setGeometry(0, 100, 800, 10);
  splitter->Direction = 1;
  splitter->AddControl(&above, 4);
  splitter->AddControl(&moving, 0);
  press(*splitter, {50, 105});
  drag(*splitter, {50, 125});
  release(*splitter, {50, 125});
  EXPECT_EQ(splitter->Position(), 120);
  EXPECT_EQ(above.height(), 120);
  EXPECT_EQ(moving.Top(), 170);
  EXPECT_EQ(moving.Left(), 0);

  // With this Direction neither axis is followed and Position reads 0, yet a drag still raises
  // both callbacks.
  splitter->Direction = 2;
  events.clear();
  press(*splitter, {50, 125});
  drag(*splitter, {80, 200});
  release(*splitter, {80, 200});
  EXPECT_EQ(splitter->Position(), 0);
  EXPECT_EQ(splitter->Top(), 120);
  EXPECT_EQ(events, (std::vector<std::string>{"dragging", "dragged"}));
  uikittest::Hover(*splitter, QPoint(5, 5));
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(splitter, &enter);
  EXPECT_EQ(splitter->cursor().shape(), Qt::SplitVCursor);
}

TEST_F(Splitter, InsideAContainerItFollowsTheMouseExactly) {
  auto* container = new ContainerControl(&window);
  container->setGeometry(100, 50, 600, 200);
  container->show();
  ifkSplitter inner(container);
  inner.setGeometry(100, 0, 10, 200);
  inner.show();
  press(inner, {205, 100}); // 5 pixels into the splitter
  drag(inner, {305, 100});
  // In the window the splitter starts at 100 + 100 and is held 5 pixels in, so 305 - 100 - 5 gives
  // 200 inside the container.
  EXPECT_EQ(inner.Left(), 200);
  EXPECT_EQ(inner.mapTo(&window, QPoint(0, 0)).x(), 300);
  release(inner, {305, 100});
}

TEST_F(Splitter, DrawsTheThemeSplitterOrNothing) {
  uikittest::ContextRecorder recorder;
  splitter->repaint();
  EXPECT_TRUE(near(recorder.calls.only("HIThemeDrawPaneSplitter"), {200, 0, 10, 300, 1, 0, 0}));
  recorder.calls.clear();
  splitter->Style = 1;
  splitter->repaint();
  EXPECT_EQ(recorder.calls.count("HIThemeDrawPaneSplitter"), 0u);
}

} // namespace
