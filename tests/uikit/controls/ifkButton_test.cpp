/*
 * Drives ifkButton with real mouse and key events and checks what it draws and which handlers it
 * calls. Drawing is checked through the recorder: face repaints the button and reads the numbers
 * passed to the last HIThemeDrawButton call, so a test sees the kind, state and adornment without
 * depending on theme pixels. The icon and fill tests do read pixels, because those are painted
 * apart from the face. The remaining tests count Action, MenuAction and mouse handler calls, and
 * CountingButton counts redraw requests.
 */
#include "uikit/controls/ifkButton.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTest>

#include "platform/framework/MenuPresenter.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/controls/ifkColors.h"

namespace {

// The face of the last draw: x, y, width, height, state, kind, value, adornment.
struct Face {
  double x, y, w, h;
  int state, kind, value, adornment;
};

class Button : public ::testing::Test {
protected:
  Button() : window(300, 200), button(&window) {
    button.setGeometry(20, 30, 100, 24);
    button.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  // Paints the button now and gives the face it drew.
  std::optional<Face> face() {
    // Earlier draws are dropped first, so an empty result means this repaint drew no face. The
    // order works because repaint paints before it returns, where update would only queue the
    // work.
    recorder.calls.clear();
    button.repaint();
    const auto all = recorder.calls.named("HIThemeDrawButton");
    if (all.empty())
      return std::nullopt;
    const auto& a = all.back().args;
    return Face{a[0], a[1], a[2], a[3], int(a[4]), int(a[5]), int(a[6]), int(a[7])};
  }
  void click(QPoint at = QPoint(50, 12)) { QTest::mouseClick(&button, Qt::LeftButton, {}, at); }

  uikittest::TestWindow window;
  ifkButton button;
  uikittest::ContextRecorder recorder;
};

TEST_F(Button, KindsAndDrawHeightsByStyleAndSize) {
  // The y and h are what the draw call should receive, not the widget's own geometry. For example
  // style 9 at size 2 draws kind 11 from y 28, two pixels above the control, and 18 high. Size 7
  // with style 0 acts like size 0, and the styles 20 and -1 fall back to kind 0 at full height.
  struct Case {
    int style, size, kind;
    double y, h;
  };
  // Control at y 30, 24 high; heights are the theme's metrics.
  const Case cases[] = {
      {0, 0, 0, 30, 24},   {0, 1, 25, 30, 20},  {0, 2, 26, 30, 17},  {0, 3, 27, 30, 15},
      {0, 7, 0, 30, 24},   {1, 0, 1, 30, 24},   {1, 3, 19, 30, 14},  {2, 2, 14, 30, 16},
      {3, 2, 3, 30, 24},   {4, 1, 28, 30, 20},  {9, 2, 11, 28, 18},  {9, 1, 12, 28, 25},
      {11, 3, 18, 30, 15}, {12, 2, 31, 30, 20}, {13, 1, 32, 28, 24}, {13, 2, 33, 30, 20},
      {14, 9, 34, 30, 18}, {15, 0, 35, 30, 24}, {15, 1, 35, 30, 22}, {17, 2, 36, 30, 22},
      {20, 1, 0, 30, 24},  {-1, 0, 0, 30, 24},
  };
  for (const Case& c : cases) {
    button.Style(c.style);
    button.Size(c.size);
    const auto f = face();
    ASSERT_TRUE(f) << c.style << "/" << c.size;
    EXPECT_EQ(f->kind, c.kind) << c.style << "/" << c.size;
    EXPECT_EQ(f->y, c.y) << c.style << "/" << c.size;
    EXPECT_EQ(f->h, c.h) << c.style << "/" << c.size;
    EXPECT_EQ(f->x, 20) << c.style << "/" << c.size;
    EXPECT_EQ(f->w, 100) << c.style << "/" << c.size;
  }
}

TEST_F(Button, StatesAndAdornments) {
  EXPECT_EQ(face()->state, 1);
  EXPECT_EQ(face()->adornment, 0);
  button.Default = true;
  button.IntegerValue(1);
  // The adornment is a sum of bits: Default gives 1, the value 1 adds 512, and the value 2
  // replaces that with 256.
  EXPECT_EQ(face()->adornment, 1 | 512);
  EXPECT_EQ(face()->value, 1);
  button.IntegerValue(2);
  EXPECT_EQ(face()->adornment, 1 | 256);
  EXPECT_EQ(face()->value, 2);
  // Value reads as true for 2 as well as for 1.
  EXPECT_TRUE(button.Value());
  button.IntegerValue(-4); // ignored
  EXPECT_EQ(button.IntegerValue(), 2);
  button.setFocus();
  // Only the focus bit is tested, since the bits for Default and the value 2 are still set.
  EXPECT_EQ(face()->adornment & 4, 4);
  button.Enabled(false);
  EXPECT_EQ(face()->state, 0);
  button.Enabled(true);
  QWidget other;
  other.show();
  // An enabled button in a window that is not active draws with the same state 0 as a disabled
  // one.
  QApplication::setActiveWindow(&other);
  EXPECT_EQ(face()->state, 0);
  window.activate();
  EXPECT_EQ(face()->state, 1);
}

TEST_F(Button, PressedAndRolloverLooks) {
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 12));
  EXPECT_EQ(face()->state, 2);
  // Dragged out the pressed look goes, dragged back it returns.
  QTest::mouseMove(&button, QPoint(150, 12));
  EXPECT_EQ(face()->state, 1);
  // The press is still held, so coming back inside restores state 2 without a new click.
  QTest::mouseMove(&button, QPoint(40, 10));
  EXPECT_EQ(face()->state, 2);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 10));
  button.Style(17);
  // Style 17 shows the mouse being over it as state 6. The release at (40, 10) was inside, and no
  // later event has moved the mouse away.
  EXPECT_EQ(face()->state, 6); // still over it
}

TEST_F(Button, ToggleStickyAndPushValues) {
  int actions = 0;
  std::vector<bool> seen;
  // Recording Value inside the handler proves that the value changes before Action runs.
  button.Action = [&] {
    ++actions;
    seen.push_back(button.Value());
  };
  button.Type(1);
  click();
  click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // The value 2 counts as on, so the toggle goes to off and not to 1.
  button.IntegerValue(2);
  click();
  EXPECT_FALSE(button.Value());
  // Type 2 switches on and stays on: the second click leaves it true. Type 0 further down never
  // changes the value.
  button.Type(2);
  click();
  click();
  EXPECT_TRUE(button.Value());
  button.Type(0);
  button.Value(false);
  click();
  EXPECT_FALSE(button.Value());
  // Two clicks, then one, two and one: each acts once, whatever it does to the value.
  EXPECT_EQ(actions, 6);
}

TEST_F(Button, EdgesAreOutsideAndADraggedOutReleaseDoesNothing) {
  int actions = 0;
  button.Action = [&] { ++actions; };
  // Column 0 and row 0 count as outside, and the point (1, 1) below is the first that acts.
  click(QPoint(0, 12));
  click(QPoint(50, 0));
  EXPECT_EQ(actions, 0);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 12));
  // The button is 100 wide, so x 120 is outside, and a release there must leave no pressed look
  // behind.
  QTest::mouseMove(&button, QPoint(120, 12));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(120, 12));
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(face()->state, 1);
  click(QPoint(1, 1));
  EXPECT_EQ(actions, 1);
}

TEST_F(Button, SpaceAndPushActWithoutChangingTheValue) {
  int actions = 0;
  button.Action = [&] { ++actions; };
  button.Type(1);
  button.setFocus();
  QTest::keyClick(&button, Qt::Key_Space);
  button.Push();
  EXPECT_EQ(actions, 2);
  // Type 1 would toggle on a click, but neither Space nor Push touches the value.
  EXPECT_FALSE(button.Value());
  EXPECT_EQ(face()->state, 1);
  // Other keys do nothing and every key goes on to the window.
  QTest::keyClick(&button, Qt::Key_A);
  EXPECT_EQ(actions, 2);
}

TEST_F(Button, AMenuPopsUpOnlyForAMenuAction) {
  std::vector<QPoint> shownAt;
  SetMenuPresenterFakeForTesting([&](MenuItem& m, int x, int y) {
    shownAt.emplace_back(x, y);
    // Item counts from zero here, so the answer is the second entry, B.
    return m.Item(1);
  });
  button.Menu = MenuItem::Create("");
  button.Menu->Append(MenuItem::Create("A"));
  button.Menu->Append(MenuItem::Create("B"));
  int actions = 0;
  button.Action = [&] { ++actions; };
  // With a Menu but no MenuAction the click shows nothing, and the count at the end confirms that
  // it does not run Action either.
  click();
  EXPECT_TRUE(shownAt.empty());
  std::vector<MenuItemRef> chosen;
  button.MenuAction = [&](const MenuItemRef& item) { chosen.push_back(item); };
  click();
  ASSERT_EQ(shownAt.size(), 1u);
  // The menu opens at the button's top left corner, not at the clicked point (50, 12).
  EXPECT_EQ(shownAt[0], button.mapToGlobal(QPoint(0, 0)));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0]->Text, "B");
  SetMenuPresenterFakeForTesting([](MenuItem&, int, int) { return MenuItemRef(); });
  click();
  ASSERT_EQ(chosen.size(), 2u);
  // Closing the menu without a choice still raises MenuAction, with a null item that a handler has
  // to expect.
  EXPECT_EQ(chosen[1], nullptr);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(face()->state, 1);
  SetMenuPresenterFakeForTesting(nullptr);
}

TEST_F(Button, AnOwnerTakingThePressGetsItsDragAndRelease) {
  std::vector<std::string> events;
  button.MouseDown = [&](int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    // Returning true claims the whole gesture. The release at x 30 is inside the button, yet it
    // goes to MouseUP and Action does not run.
    return true;
  };
  button.MouseDrag = [&](int x, int) { events.push_back("drag " + std::to_string(x)); };
  button.MouseUP = [&](int x, int) { events.push_back("up " + std::to_string(x)); };
  int actions = 0;
  button.Action = [&] { ++actions; };
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 5));
  QTest::mouseMove(&button, QPoint(20, 5));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(30, 5));
  EXPECT_EQ(events, (std::vector<std::string>{"down 10,5", "drag 20", "up 30"}));
  EXPECT_EQ(actions, 0);
}

TEST_F(Button, AContextualClickPressesWithoutActing) {
  int downs = 0, actions = 0;
  button.MouseDown = [&](int, int) {
    ++downs;
    // False leaves the press to the button, so it takes the pressed look, but the right button
    // never leads to Action.
    return false;
  };
  button.Action = [&] { ++actions; };
  QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(50, 12));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(face()->state, 2);
}

TEST_F(Button, ResizedComesOnlyFromSize) {
  int resized = 0;
  button.Resized = [&] { ++resized; };
  // A plain resize raises nothing by itself, and the Size call after it accounts for the single
  // event.
  button.resize(120, 30);
  button.Size(2);
  EXPECT_EQ(resized, 1);
}

TEST_F(Button, HiddenOrOnAnotherPageDrawsNothing) {
  int paints = 0;
  button.Paint = [&](Graphics&) { ++paints; };
  button.repaint();
  EXPECT_EQ(paints, 1);
  paints = 0;
  auto* stack = new QStackedWidget(&window);
  stack->setGeometry(0, 0, 300, 200);
  auto* first = new QWidget;
  auto* second = new QWidget;
  stack->addWidget(first);
  stack->addWidget(second);
  stack->show();
  // A local whose parent is a page on the heap: it is destroyed when the test ends, before the
  // fixture's window deletes the pages.
  ifkButton onPage(second);
  onPage.setGeometry(0, 0, 50, 20);
  onPage.Paint = [&](Graphics&) { ++paints; };
  stack->setCurrentIndex(1);
  button.Paint = nullptr;
  onPage.repaint();
  EXPECT_EQ(paints, 1);
  stack->setCurrentIndex(0);
  recorder.calls.clear();
  // QWidget::grab renders a widget even when it is hidden, so the button itself has to notice that
  // its page is not shown and skip both the face and Paint.
  onPage.grab();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(recorder.calls.count("HIThemeDrawButton"), 0u);
}

TEST_F(Button, StyleSixteenFillsTheSelectionInsteadOfAFace) {
  button.Style(16);
  button.Value(true);
  EXPECT_FALSE(face());
  const QImage img = uikittest::Grab(button);
  EXPECT_EQ(Color::FromQColor(img.pixelColor(50, 12)), ifkColors::IconLabelBackgroundSelected());
}

TEST_F(Button, DisabledAndPressedIcons) {
  button.Style(3);
  PictureRef icon = Picture::Create(8, 8, 32);
  for (int y = 0; y < 8; ++y)
    std::fill_n(icon->scanLine(y), 8, makePixel(200, 100, 128));
  button.icon(icon);
  // Centred: its top-left pixel at (46, 8) of the 100 by 24 button.
  EXPECT_EQ(uikittest::Grab(button).pixel(46, 8), qRgb(200, 100, 128));
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(50, 12));
  // The pressed look takes 128 off each channel and stops at zero: 200 gives 72, while 100 and 128
  // both give 0.
  EXPECT_EQ(uikittest::Grab(button).pixel(46, 8), qRgb(72, 0, 0));
  // Row 30 is below the 24 high button, so the press ends without a click.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(90, 30));
  button.Enabled(false);
  button.icon(nullptr);
  // The disabled face without an icon is sampled first, as the background the half opaque icon is
  // mixed with.
  const QColor under = uikittest::Grab(button).pixelColor(46, 8);
  button.icon(icon);
  const QColor got = uikittest::Grab(button).pixelColor(46, 8);
  // Half opaque: mask 128 lets 127 of 255 of the icon through.
  auto mix = [](int icon, int back) { return (icon * 127 + back * 128) / 255.0; };
  // With an icon red of 200 over a face red of 220 the mix is (25400 + 28160) / 255, about 210.
  // The tolerance of 1.5 allows for rounding.
  EXPECT_NEAR(got.red(), mix(200, under.red()), 1.5);
  EXPECT_NEAR(got.green(), mix(100, under.green()), 1.5);
  EXPECT_NEAR(got.blue(), mix(128, under.blue()), 1.5);
}

// Counts the redraw requests the button makes.
class CountingButton : public ifkButton {
public:
  using ifkButton::ifkButton;
  int updates = 0;

protected:
  // Counts the request and passes it on, so the button still behaves as usual.
  void update(bool content) override {
    ++updates;
    ifkButton::update(content);
  }
};

TEST(ButtonRedraws, WritingValueAloneAsksForNone) {
  uikittest::TestWindow window;
  CountingButton b(&window);
  b.Value(true);
  // Setting Value leaves the old picture on screen until something else asks for a redraw.
  EXPECT_EQ(b.updates, 0);
  b.Caption("OK");
  b.Style(3);
  b.IntegerValue(-1);
  b.Size(1);
  // The four calls after Value make four requests in all, although a negative IntegerValue does
  // not change the value.
  EXPECT_EQ(b.updates, 4);
}

} // namespace
