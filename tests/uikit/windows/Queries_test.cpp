/*
 * Checks the questions the interface helpers answer about controls, windows, screens, themes and
 * system versions. Real Qt widgets are built for the control and window queries, while screens,
 * theme identifier and system version are replaced through global test hooks. Those hooks outlast
 * a test unless they are cleared, so each test that sets one also resets it. Nil arguments are
 * expected to raise NilObjectException.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyle>

#include "platform/carbon/Appearance.h"
#include "platform/carbon/WindowServices.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Screen.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

TEST(Queries, OnlyTheDirectParentPageCounts) {
  uikittest::TestWindow w;
  auto* stack = new QStackedWidget(&w);
  auto* first = new QWidget;
  auto* second = new QWidget;
  stack->addWidget(first);
  stack->addWidget(second);
  auto* onSecond = new Canvas(second);
  auto* box = new QGroupBox(second);
  auto* inBox = new Canvas(box);
  stack->setCurrentIndex(0);
  EXPECT_FALSE(Displayable(onSecond));
  // The box lies on the hidden second page, but its canvas has the box as parent, not the page, so
  // it still counts as displayable.
  EXPECT_TRUE(Displayable(inBox));
  stack->setCurrentIndex(1);
  EXPECT_TRUE(Displayable(onSecond));
  // Being on the current page is not enough; the control's own visibility counts too.
  onSecond->Visible(false);
  EXPECT_FALSE(Displayable(onSecond));
  EXPECT_THROW(Displayable(nullptr), NilObjectException);
}

TEST(Queries, EnabledStatusNeedsAnActiveWindow) {
  uikittest::TestWindow w;
  // Declared after the window, so it is destroyed first and leaves its parent before the window
  // deletes its remaining children.
  Canvas c(&w);
  EXPECT_EQ(EnabledStatus(&c), ifkThemeState::Active);
  c.Enabled(false);
  EXPECT_EQ(EnabledStatus(&c), ifkThemeState::Inactive);
  c.Enabled(true);
  QWidget other;
  other.show();
  // The control itself is still enabled here; only the change of active window makes it inactive.
  QApplication::setActiveWindow(&other);
  EXPECT_EQ(EnabledStatus(&c), ifkThemeState::Inactive);
}

TEST(Queries, EnabledStatusReadsTheContainers) {
  uikittest::TestWindow w;
  auto* panel = new ContainerControl(&w);
  Canvas well(panel);
  EXPECT_EQ(EnabledStatus(&well), ifkThemeState::Active);
  panel->Enabled(false);
  EXPECT_EQ(EnabledStatus(&well), ifkThemeState::Inactive);
  // Enabled reports the control's own setting, which disabling the container does not change.
  EXPECT_TRUE(well.Enabled());
  panel->Enabled(true);
  EXPECT_EQ(EnabledStatus(&well), ifkThemeState::Active);
}

TEST(Queries, BoundsAndScreenPointAddOneContainer) {
  uikittest::TestWindow w;
  auto* container = new ContainerControl(&w);
  container->setGeometry(30, 40, 200, 100);
  auto* inside = new Canvas(container);
  inside->setGeometry(5, 6, 50, 20);
  auto* direct = new Canvas(&w);
  direct->setGeometry(7, 8, 9, 10);
  const CGRect b = getBounds(inside);
  // The container's offset is added to the control's own: 30 + 5 = 35 and 40 + 6 = 46.
  EXPECT_EQ(b.origin.x, 35);
  EXPECT_EQ(b.origin.y, 46);
  EXPECT_EQ(b.size.width, 50);
  EXPECT_EQ(b.size.height, 20);
  EXPECT_EQ(getBounds(container).origin.x, 30);
  // Taken from the window itself, so the test does not depend on where the window is placed.
  const QPoint content = w.mapToGlobal(QPoint(0, 0));
  const CGPoint p = getScreenXY(inside);
  EXPECT_EQ(p.x, content.x() + 35);
  EXPECT_EQ(p.y, content.y() + 46);
  EXPECT_EQ(getScreenXY(direct).x, content.x() + 7);
  EXPECT_EQ(getGraphics(direct), nullptr); // not painting
  Canvas loose;
  // A control without a window raises, whereas one that is in a window but not being painted gives
  // null.
  EXPECT_THROW(getGraphics(&loose), NilObjectException);
}

TEST(Queries, CreateRectHoldsFourSingles) {
  const CGRect r = createRect(1, 2, 3, 4);
  float bytes[4];
  // The rectangle must be exactly four 4-byte floats in the order x, y, width, height; the raw
  // copy below would not match with wider members.
  static_assert(sizeof r == 16);
  std::memcpy(bytes, &r, 16);
  EXPECT_EQ(bytes[0], 1.0f);
  EXPECT_EQ(bytes[1], 2.0f);
  EXPECT_EQ(bytes[2], 3.0f);
  EXPECT_EQ(bytes[3], 4.0f);
}

TEST(Queries, ThemeIdentifierAndVisualTheme) {
  EXPECT_EQ(CurrentVisualTheme(), QApplication::style()->name().toStdString());
  EXPECT_TRUE(isUsingVisualTheme());
  SetThemeIdentifierForTesting("com.microsoft.theme.none");
  EXPECT_FALSE(isUsingVisualTheme());
  SetThemeIdentifierForTesting(std::string());
  EXPECT_EQ(CurrentVisualTheme(), "Unable to retreive Visual Style Name");
  EXPECT_FALSE(isUsingVisualTheme());
  // Ends the override, so the next query goes to the system function, which is then hidden.
  SetThemeIdentifierForTesting(std::nullopt);
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CopyThemeIdentifier");
  EXPECT_THROW(CurrentVisualTheme(), FunctionNotFoundException);
}

TEST(Queries, MetricsAndVersions) {
  EXPECT_EQ(FixedSize(19), 20);
  // An unknown metric gives 0 instead of an error.
  EXPECT_EQ(FixedSize(9999), 0);
  struct Case {
    SInt32 version;
    bool leopard, snowLeopard;
  };
  // Versions are hexadecimal digits, 0x1049 for 10.4.9. The cases sit on both sides of each limit:
  // 0x105F is the last value below 0x1060.
  for (const Case& c : {Case{0x1049, false, false}, Case{0x1050, true, false},
                        Case{0x105F, true, false}, Case{0x1060, true, true}}) {
    SetSystemVersionForTesting(c.version);
    EXPECT_EQ(isLeopardOrHigher(), c.leopard) << c.version;
    EXPECT_EQ(isSnowLeopard(), c.snowLeopard) << c.version;
  }
  SetSystemVersionForTesting(0);
  EXPECT_TRUE(isSnowLeopard());
}

TEST(Queries, WindowAttributes) {
  QWidget w;
  w.setWindowFlag(Qt::NoDropShadowWindowHint);
  // Attribute 22 was set through the Qt window flag, not by WindowAttributesChange, so the query
  // has to read the window's real state.
  EXPECT_TRUE(WindowAttributeTest(&w, 22));
  WindowAttributesChange(&w, 22, false);
  EXPECT_FALSE(WindowAttributeTest(&w, 22));
  WindowAttributesChange(&w, 11, true);
  EXPECT_TRUE(WindowAttributeTest(&w, 11));
  // Bit 33 lies past the 32-bit mask: nothing changes.
  WindowAttributesChange(&w, 33, true);
  EXPECT_FALSE(WindowAttributeTest(&w, 33));
  {
    // With this function missing, the answer has to come by another way and must agree with the
    // results above.
    SystemLibraries::ScopedHiddenFunction older("Carbon", "HIWindowTestAttribute");
    EXPECT_TRUE(WindowAttributeTest(&w, 11));
    EXPECT_FALSE(WindowAttributeTest(&w, 33));
  }
}

TEST(Queries, NilWindowsAndControlsRaise) {
  EXPECT_THROW(WindowAttributesChange(nullptr, 5, true), NilObjectException);
  EXPECT_THROW(WindowAttributeTest(nullptr, 5), NilObjectException);
  EXPECT_THROW(isOnScreen(nullptr), NilObjectException);
  EXPECT_THROW(getBounds(nullptr), NilObjectException);
  EXPECT_THROW(EnabledStatus(nullptr), NilObjectException);
}

struct FakeScreens {
  explicit FakeScreens(std::vector<Screen> s) {
    // The list is captured by value, since the provider is called after the constructor has
    // returned.
    SetScreenProviderForTesting([s] { return s; });
  }
  // Clears whatever provider is installed, so two of these must not overlap: the first to end
  // would remove the other's screens.
  ~FakeScreens() { SetScreenProviderForTesting(nullptr); }
};

TEST(Queries, ScreenOfAWindowIsTheOneSharingMostArea) {
  QWidget w;
  w.setGeometry(1100, 100, 300, 200);
  {
    FakeScreens two({{0, 0, 1000, 800, 0, 0, 1000, 800}, {1000, 0, 800, 600, 1000, 30, 800, 570}});
    // The window spans x 1100 to 1400, entirely on the second screen, which starts at 1000.
    EXPECT_EQ(isOnScreen(&w), 1); // its usable area starts below a panel
    // Now it spans -900 to -600 and touches neither screen, so the answer falls back to the first.
    w.setGeometry(-900, 100, 300, 200);
    EXPECT_EQ(isOnScreen(&w), 0);
  }
  FakeScreens one({{0, 0, 1000, 800, 0, 22, 1000, 778}});
  w.setGeometry(500, 400, 300, 200);
  EXPECT_EQ(isOnScreen(&w), 0);
}

TEST(Queries, GlobalMenuBar) {
  QWidget top;
  auto* bar = new QMenuBar(&top);
  // A child widget is visible only while its window is shown, so without this the last check would
  // fail.
  top.show();
  GlobalMenuBar(false);
  EXPECT_FALSE(bar->isVisible());
  GlobalMenuBar(true);
  EXPECT_TRUE(bar->isVisible());
}

} // namespace
