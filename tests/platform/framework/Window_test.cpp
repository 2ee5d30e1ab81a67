#include "platform/framework/Window.h"

#include <QCloseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/framework/Graphics.h"
#include "platform/framework/Timer.h"

namespace {

class LoggingWindow : public Window {
public:
  std::vector<std::string> log;
  bool keepOpen = false;
  bool takePress = true;

protected:
  void Event_Open() override { log.push_back("Open"); }
  void Event_Close() override { log.push_back("Close"); }
  bool Event_CancelClose(bool quitting) override {
    log.push_back(quitting ? "CancelClose quitting" : "CancelClose");
    return keepOpen;
  }
  void Event_Minimize() override { log.push_back("Minimize"); }
  void Event_Maximize() override { log.push_back("Maximize"); }
  void Event_Restore() override { log.push_back("Restore"); }
  bool Event_MouseDown(int x, int y) override {
    log.push_back("MouseDown " + std::to_string(x) + " " + std::to_string(y));
    return takePress;
  }
  void Event_MouseDrag(int x, int y) override {
    log.push_back("MouseDrag " + std::to_string(x) + " " + std::to_string(y));
  }
  void Event_MouseUp(int x, int y) override {
    log.push_back("MouseUp " + std::to_string(x) + " " + std::to_string(y));
  }
  void Event_Paint(::Graphics& g) override {
    log.push_back("Paint");
    g.ForeColor = Color(255, 0, 0);
    g.FillRect(0, 0, 10, 10);
  }
};

struct PlacementScope {
  explicit PlacementScope(int allowed) { Window::SetPlacementAllowedForTesting(allowed); }
  ~PlacementScope() { Window::SetPlacementAllowedForTesting(-1); }
};

} // namespace

TEST(Window, ContentAreaIsTheGeometry) {
  LoggingWindow w;
  w.Left(120);
  w.Top(80);
  w.Width(400);
  w.Height(300);
  EXPECT_EQ(w.geometry(), QRect(120, 80, 400, 300));
  EXPECT_EQ(w.Left(), 120);
  EXPECT_EQ(w.Top(), 80);
}

TEST(Window, SizeLimitsAreHints) {
  LoggingWindow w;
  w.MinWidth(200);
  w.MaxHeight(250);
  w.Width(100);
  w.Height(400);
  EXPECT_EQ(w.Width(), 200);
  EXPECT_EQ(w.Height(), 250);
  EXPECT_EQ(w.minimumWidth(), 200);
}

TEST(Window, OpenRunsOnceBeforeTheFirstShow) {
  LoggingWindow w;
  EXPECT_FALSE(w.IsOpen());
  w.show();
  w.hide();
  w.show();
  EXPECT_EQ(w.log, std::vector<std::string>{"Open"});
}

TEST(Window, CancelCloseCanKeepTheWindowAndGetsTheQuittingFlag) {
  LoggingWindow w;
  w.show();
  w.keepOpen = true;
  w.Close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.IsClosed());
  w.keepOpen = false;
  Window::SetAppQuitting(true);
  w.Close();
  Window::SetAppQuitting(false);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.IsClosed());
  EXPECT_EQ(w.log,
            (std::vector<std::string>{"Open", "CancelClose", "CancelClose quitting", "Close"}));
}

TEST(Window, StateChangesRaiseMinimizeMaximizeAndRestore) {
  LoggingWindow w;
  w.show();
  w.Minimize();
  w.Restore();
  w.Maximize();
  w.Restore();
  EXPECT_EQ(w.log,
            (std::vector<std::string>{"Open", "Minimize", "Restore", "Maximize", "Restore"}));
}

TEST(Window, DragsAndTheReleaseFollowOnlyATakenPress) {
  LoggingWindow w;
  w.resize(200, 200);
  w.show();
  w.log.clear();
  w.takePress = false;
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseMove(&w, QPoint(7, 8));
  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(7, 8));
  EXPECT_EQ(w.log, std::vector<std::string>{"MouseDown 5 6"});
  w.log.clear();
  w.takePress = true;
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 6));
  QMouseEvent drag(QEvent::MouseMove, QPointF(9, 10), w.mapToGlobal(QPointF(9, 10)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drag);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(11, 12));
  EXPECT_EQ(w.log, (std::vector<std::string>{"MouseDown 5 6", "MouseDrag 9 10", "MouseUp 11 12"}));
}

TEST(Window, PaintDrawsOverTheBackColour) {
  LoggingWindow w;
  w.resize(40, 30);
  w.BackColor = Color(0, 0, 255);
  w.HasBackColor = true;
  const QImage shot = w.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(0, 0, 255));
  EXPECT_EQ(w.Graphics(), nullptr);
}

TEST(Window, WithoutPlacementThePositionIsRememberedNotApplied) {
  PlacementScope forbid(0);
  LoggingWindow w;
  w.setGeometry(0, 0, 300, 200);
  w.Left(150);
  w.Top(90);
  w.Width(320);
  EXPECT_EQ(w.Left(), 150);
  EXPECT_EQ(w.Top(), 90);
  EXPECT_EQ(w.geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(w.Width(), 320);
}

TEST(Window, ControlsAreTheDirectChildWidgetsInOrder) {
  LoggingWindow w;
  QWidget a(&w), b(&w);
  QWidget inner(&a);
  EXPECT_EQ(w.ControlCount(), 2);
  EXPECT_EQ(w.Control(0), &a);
  EXPECT_EQ(w.Control(1), &b);
  EXPECT_EQ(w.Control(2), nullptr);
}

namespace {
class CountingTimer : public Timer {
public:
  int ticks = 0;

protected:
  void Event_Action() override { ++ticks; }
};
} // namespace

TEST(Timer, ASingleTimerSwitchesItselfOffAfterItsTick) {
  CountingTimer t;
  t.Mode(Timer::ModeSingle);
  t.Fire();
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
  t.Mode(Timer::ModeMultiple);
  t.Period(0);
  EXPECT_EQ(t.Period(), 1);
  t.Fire();
  t.Fire();
  EXPECT_EQ(t.Mode(), Timer::ModeMultiple);
  EXPECT_EQ(t.ticks, 3);
}
