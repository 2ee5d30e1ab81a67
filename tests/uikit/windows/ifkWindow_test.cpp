/*
 * Drives a window through its whole life against a small menu bar: opening, activation, menu
 * commands, styles, mouse presses, drawing and closing. A test subclass logs the events it
 * receives, so tests can compare both the outcome and the order of calls. Window menu entries
 * depend on a static counter and on the shared menu bar, which the fixture renews for each test.
 * Mouse tests send press, drag and release straight to the widget, and drawing tests read pixels
 * from a grabbed image.
 */
#include "uikit/windows/ifkWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/carbon/MacWindows.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/Toolbar.h"
#include "tests/uikit/windows/WindowTestSupport.h"

namespace {

// Records each event by name and lets a test choose the two answers that steer the base class:
// keepOpen refuses a close, and takePress claims a mouse press.
class TestWindow : public MouseDriven<ifkWindow> {
public:
  std::vector<std::string> log;
  bool keepOpen = false;
  bool takePress = false;
  int cgPaints = 0;

protected:
  void Event_Open() override {
    // Logging the entry's text shows whether the entry was already assigned and titled when the
    // subclass's open event ran.
    log.push_back("Open entry=" +
                  (myWindowMenuItem ? myWindowMenuItem->Text : std::string("none")));
  }
  void Event_Close() override { log.push_back("Close"); }
  bool Event_CancelClose(bool) override {
    log.push_back("CancelClose");
    return keepOpen;
  }
  void Event_Activate() override { log.push_back("Activate"); }
  void Event_Deactivate() override { log.push_back("Deactivate"); }
  void Event_Minimize() override { log.push_back("Minimize"); }
  void Event_Maximize() override { log.push_back("Maximize"); }
  void Event_Restore() override { log.push_back("Restore"); }
  void Event_EnableMenuItems() override { log.push_back("EnableMenuItems"); }
  bool Event_MouseDown(int, int) override {
    log.push_back("MouseDown");
    return takePress;
  }
  void Event_MouseDrag(int, int) override { log.push_back("MouseDrag"); }
  void Event_MouseUp(int, int) override { log.push_back("MouseUp"); }
  void Event_CGPaint(CGContextRef c) override {
    ++cgPaints;
    CGContextSetRGBFillColor(c, 0, 1, 0, 1);
    // The context's origin is at the bottom left with y pointing up, so this square covers the
    // last four pixel rows of the window.
    CGContextFillRect(c, CGRect{{0, 0}, {4, 4}}); // bottom left
  }
};

class IfkWindowTest : public ::testing::Test {
protected:
  // The first window takes the ready entry with index 0 only if counting starts again, so a count
  // left by an earlier test would break the numbering.
  void SetUp() override { ifkWindow::windowMenuItemCount = 0; }
  WindowTestSupport support;
};

MenuItemRef item(const char* name) {
  return MenuBar::Item(name);
}

} // namespace

TEST_F(IfkWindowTest, OpenTakesTheReadyWindowMenuEntryBeforeTheSubclassOpens) {
  TestWindow w;
  w.Title("Photos");
  w.show();
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0], "Open entry=Photos");
  // The menu bar already holds an entry with index 0, and the first window reuses it instead of
  // adding one.
  EXPECT_EQ(w.myWindowMenuItem, MenuBar::Element("WindowMenuItem", 0));
  EXPECT_EQ(ifkWindow::windowMenuItemCount, 1);
}

TEST_F(IfkWindowTest, TheWindowMenuEntryFollowsTheTitle) {
  TestWindow w;
  w.Title("Untitled");
  w.show();
  ASSERT_TRUE(w.myWindowMenuItem);
  w.Title("Beach.jpg");
  EXPECT_EQ(w.myWindowMenuItem->Text, "Beach.jpg");
  MenuBar::Update();
  w.UpdateTitle("Garden.jpg");
  EXPECT_EQ(w.myWindowMenuItem->Text, "Garden.jpg");
}

TEST_F(IfkWindowTest, ACloseThatGoesAheadLeavesTheMenuAndDeactivationAlone) {
  TestWindow w, other;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_TRUE(w.myWindowMenuItem->Checked);
  // A refused close must undo nothing: the entry stays in the menu and its check mark still
  // follows activation.
  w.keepOpen = true;
  w.Close();
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 0), w.myWindowMenuItem);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(w.myWindowMenuItem->Checked) << "a kept window still follows deactivation";
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_TRUE(w.myWindowMenuItem->Checked);
  w.keepOpen = false;
  w.Close();
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 0), nullptr);
  // Two windows were open, so the count goes from 2 to 1.
  EXPECT_EQ(ifkWindow::windowMenuItemCount, 1);
  EXPECT_NE(std::find(w.log.begin(), w.log.end(), "Close"), w.log.end());
  // The deactivation has to have happened before the next check, or the check mark would prove
  // nothing. The window still holds its removed entry, which makes the mark readable.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isActiveWindow(); }));
  EXPECT_TRUE(w.myWindowMenuItem->Checked) << "after the close, deactivation leaves the entry";
}

TEST_F(IfkWindowTest, MinimizeRestoreAndMaximizeKeepTheFlagsTheCommandsRead) {
  TestWindow w;
  w.show();
  // Each command toggles: it reads the flag to choose between minimizing or maximizing and
  // restoring. Both ways back raise the same Restore event, as the log below shows.
  w.WindowMinimize();
  EXPECT_TRUE(w.isMinimized);
  w.WindowMinimize();
  EXPECT_FALSE(w.isMinimized);
  w.WindowZoom();
  EXPECT_TRUE(w.isMaximized);
  EXPECT_FALSE(w.isMinimized);
  w.WindowZoom();
  EXPECT_FALSE(w.isMaximized);
  EXPECT_EQ(w.log, (std::vector<std::string>{"Open entry=", "Minimize", "Restore", "Maximize",
                                             "Restore"}));
}

TEST_F(IfkWindowTest, EnablingFollowsTheButtonsAndTheToolbar) {
  TestWindow w;
  w.MinimizeButton(false);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The window has to be active first, since the menu items are enabled on behalf of the active
  // window. Without a toolbar the toolbar item is disabled and reads "Show Toolbar".
  MenuBar::Update();
  EXPECT_FALSE(item("WindowMinimize")->Enabled);
  EXPECT_TRUE(item("WindowZoom")->Enabled);
  EXPECT_TRUE(item("FileClose")->Enabled);
  EXPECT_FALSE(item("ViewHideToolbar")->Enabled);
  EXPECT_EQ(item("ViewHideToolbar")->Text, "Show Toolbar");
  EXPECT_EQ(w.log.back(), "EnableMenuItems");

  Toolbar bar(&w);
  bar.show();
  MenuBar::Update();
  EXPECT_TRUE(item("ViewHideToolbar")->Enabled);
  EXPECT_EQ(item("ViewHideToolbar")->Text, "Hide Toolbar");
  MenuBar::Choose(*item("ViewHideToolbar"));
  EXPECT_FALSE(w.ToolbarVisible());
  // The item's text is checked after another update because it reflects the toolbar's state at
  // that time.
  MenuBar::Update();
  EXPECT_EQ(item("ViewHideToolbar")->Text, "Show Toolbar");
}

TEST_F(IfkWindowTest, SpecialCharactersSaysWhenNoCharacterChooserIsInstalled) {
  const QByteArray path = qgetenv("PATH");
  QTemporaryDir nothing;
  // An empty directory as the whole search path means neither chooser program can be found,
  // whatever the computer has installed.
  qputenv("PATH", nothing.path().toLocal8Bit());
  std::vector<MessageDialog> shown;
  SetMessageDialogSinkForTesting([&](MessageDialog& d) { shown.push_back(d); });
  TestWindow w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_TRUE(MenuBar::Choose(*item("EditSpecialCharacters")));
  // The sink refers to the local list and PATH belongs to the whole process, so both are put back
  // before the size check, which leaves the test if it fails.
  SetMessageDialogSinkForTesting(nullptr);
  qputenv("PATH", path);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Message, "No character chooser is installed.");
  EXPECT_EQ(shown[0].Explanation,
            "Special Characters opens the desktop's character chooser, GNOME Characters "
            "(gnome-characters) or the GNOME Character Map (gucharmap); neither is installed on "
            "this computer.");
}

TEST_F(IfkWindowTest, ThreeWindowsKeepTheirEntriesNumbered) {
  TestWindow a, b, c;
  a.Title("A");
  b.Title("B");
  c.Title("C");
  a.show();
  b.show();
  c.show();
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 1), b.myWindowMenuItem);
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 2)->Text, "C");
  // Closing removes the window's own entry without renumbering the others: b keeps index 1 while
  // the count falls from 3 to 2 and then to 1. The count is therefore not the highest index in
  // use.
  a.Close();
  EXPECT_EQ(ifkWindow::windowMenuItemCount, 2);
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 0), nullptr);
  c.Close();
  EXPECT_EQ(ifkWindow::windowMenuItemCount, 1);
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 2), nullptr);
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 1), b.myWindowMenuItem);
  MenuItemRef menu = item("WindowMenu");
  EXPECT_EQ(menu->Item(menu->Count() - 1), b.myWindowMenuItem);
  b.UpdateTitle("B2");
  EXPECT_EQ(b.myWindowMenuItem->Text, "B2");
  EXPECT_EQ(b.Title(), "B2");
  // The tag links the entry back to its window, so it has to point at b even after the
  // neighbouring entries are gone.
  auto tag = b.myWindowMenuItem->Tag.As<WindowTag>();
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->Target, &b);
}

TEST_F(IfkWindowTest, TheDarkStyleTwiceMovesControlsAndGrowsBy38) {
  TestWindow w;
  w.resize(300, 200);
  QLabel label("Name", &w);
  label.move(10, 20);
  QLineEdit field(&w);
  field.move(10, 50);
  // After both calls the total shift is 38: the label goes from 20 to 58, the field from 50 to 88
  // and the height from 200 to 238.
  w.Style(1);
  w.Style(1);
  EXPECT_EQ(label.y(), 58);
  EXPECT_EQ(field.y(), 88);
  EXPECT_EQ(w.Height(), 238);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_FALSE(field.hasFrame());
  EXPECT_EQ(w.Transparency(), 99);
  EXPECT_FALSE(w.TitleBar());
  EXPECT_TRUE(w.enableCGDrawing);
  // Going back to style 0 restores the title bar and full opacity but leaves the added height in
  // place.
  w.Style(0);
  EXPECT_EQ(w.Transparency(), 100);
  EXPECT_TRUE(w.TitleBar());
  EXPECT_EQ(w.Height(), 238);
}

TEST_F(IfkWindowTest, TheDarkStyleDrawsItsCloseBoxAndGrip) {
  TestWindow w;
  w.resize(200, 150);
  w.Style(1);
  const QImage shot = w.grab().toImage();
  // The close box starts at (5, 3), and the second number in each sum is the offset inside it.
  EXPECT_EQ(QColor(shot.pixel(5 + 6, 3 + 6)).rgb(), QColor(0x42, 0x42, 0x42).rgb()); // cross
  EXPECT_EQ(QColor(shot.pixel(5 + 1, 3 + 6)).rgb(), QColor(0xC6, 0xC6, 0xC6).rgb()); // disc
  EXPECT_EQ(QColor(shot.pixel(5 + 3, 3 + 4)).rgb(), QColor(0x62, 0x62, 0x62).rgb());
  // Outside the disc the panel shows, near black.
  EXPECT_LT(qRed(shot.pixel(5, 3)), 0x60);
  // The grip is drawn from 17 pixels before the right and bottom edges. Its grooves are compared
  // with a nearby panel pixel instead of with fixed colours.
  const int gx = w.Width() - 17, gy = w.Height() - 17;
  const int panel = qRed(shot.pixel(gx + 2, gy + 2));
  EXPECT_LT(qRed(shot.pixel(gx + 5, gy + 5)), panel);      // a dark groove
  EXPECT_GT(qRed(shot.pixel(gx + 7, gy + 5)), panel + 40); // its light edge
  EXPECT_EQ(w.cgPaints, 1);
}

TEST_F(IfkWindowTest, ChromePressesHitTheCloseBoxTheGripOrMove) {
  // The close box takes x from 5 to 18 and y from 3 to 16, and the grip takes the last 14 pixels
  // each way, from (386, 286) in a 400 by 300 window. The rows probe both sides of these edges. A
  // press on the grip of a window that is not resizable moves it.
  struct Case {
    int x, y;
    bool resizable;
    const char* expect; // "close", "resize", "move"
  } cases[] = {
      {5, 3, true, "close"},      {18, 16, true, "close"},  {4, 3, true, "move"},
      {19, 16, true, "move"},     {5, 2, true, "move"},     {5, 17, true, "move"},
      {386, 286, true, "resize"}, {385, 290, true, "move"}, {386, 286, false, "move"},
  };
  for (const Case& c : cases) {
    TestWindow w;
    w.Style(1);
    w.Resizeable = c.resizable;
    // The size is set after the style, because the style itself makes the window taller.
    w.setGeometry(100, 100, 400, 300);
    w.show();
    w.press(c.x, c.y);
    // The target is a global point 30 right and 20 down from the press, since a local point would
    // shift along with a moving window.
    w.dragTo(100 + c.x + 30, 100 + c.y + 20);
    const std::string expect = c.expect;
    if (expect == "move") {
      EXPECT_EQ(w.geometry(), QRect(130, 120, 400, 300)) << c.x << "," << c.y;
    } else if (expect == "resize") {
      EXPECT_EQ(w.geometry(), QRect(100, 100, 430, 320)) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(w.geometry(), QRect(100, 100, 400, 300)) << c.x << "," << c.y;
    }
    // A release at the pressed point is inside the close box only for the close rows.
    w.release(c.x, c.y);
    EXPECT_EQ(w.IsClosed(), expect == "close") << c.x << "," << c.y;
  }
}

TEST_F(IfkWindowTest, ACloseBoxReleasedOutsideOrAMoveReleasedInsideKeepsTheWindow) {
  TestWindow w;
  w.Style(1);
  w.show();
  w.press(10, 10);
  // x = 19 is one pixel past the close box. Closing needs both press and release inside it, which
  // is why the second press, started elsewhere, does not close either.
  w.release(19, 10);
  EXPECT_FALSE(w.IsClosed());
  w.press(100, 100);
  w.release(10, 10);
  EXPECT_FALSE(w.IsClosed());
}

TEST_F(IfkWindowTest, AResizeStopsAtTheLimitsAndAssignsOnlyWhatChanges) {
  TestWindow w;
  w.Style(1);
  w.MinHeight(150);
  w.MaxWidth(450);
  w.setGeometry(100, 100, 400, 300);
  w.show();
  w.press(395, 295);
  // The pointer asks for a width of 400 + 200 = 600 and a height of 300 - 400 = -100; the limits
  // turn these into 450 and 150.
  w.dragTo(100 + 395 + 200, 100 + 295 - 400);
  EXPECT_EQ(w.Width(), 450);
  EXPECT_EQ(w.Height(), 150);
}

TEST_F(IfkWindowTest, AStyleTwoWindowMovesFromAnywhereAndASystemOneTakesNoPress) {
  TestWindow shaped;
  shaped.Style(2);
  shaped.setGeometry(50, 60, 200, 100);
  shaped.show();
  shaped.press(7, 9);
  // The grabbed point stays under the pointer: 300 - 7 = 293 and 300 - 9 = 291.
  shaped.dragTo(300, 300);
  EXPECT_EQ(shaped.geometry().topLeft(), QPoint(293, 291));

  TestWindow plain;
  plain.setGeometry(50, 60, 200, 100);
  plain.show();
  plain.press(7, 9);
  plain.drag(20, 20);
  plain.release(20, 20);
  EXPECT_EQ(plain.geometry().topLeft(), QPoint(50, 60));
  // The subclass returned false for the press, so neither the drag nor the release reaches it.
  EXPECT_EQ(plain.log, (std::vector<std::string>{"Open entry=", "MouseDown"}));
}

TEST_F(IfkWindowTest, ASubclassThatTakesThePressGetsItAll) {
  TestWindow w;
  w.Style(1);
  w.takePress = true;
  w.setGeometry(100, 100, 400, 300);
  w.show();
  w.log.clear();
  // This point lies in the close box, so the window would close on release if the subclass had not
  // claimed the press.
  w.press(10, 10);
  w.dragTo(500, 500);
  w.release(10, 10);
  EXPECT_EQ(w.log, (std::vector<std::string>{"MouseDown", "MouseDrag", "MouseUp"}));
  EXPECT_FALSE(w.IsClosed());
  EXPECT_EQ(w.geometry(), QRect(100, 100, 400, 300));
}

TEST_F(IfkWindowTest, InFullScreenTheCloseBoxIsNotDrawnButStillCloses) {
  TestWindow w;
  w.Style(1);
  w.show();
  w.FullScreen(true);
  const QImage shot = w.grab().toImage();
  // This is the pixel that shows the disc's grey in the normal state; the same area still reacts
  // to the mouse below.
  EXPECT_NE(QColor(shot.pixel(5 + 1, 3 + 6)).rgb(), QColor(0xC6, 0xC6, 0xC6).rgb());
  w.press(10, 10);
  w.release(10, 10);
  EXPECT_TRUE(w.IsClosed());
}

TEST_F(IfkWindowTest, AttributesReadBackAsAssigned) {
  TestWindow w;
  w.Transparency(150);
  float alpha = 0;
  GetWindowAlpha(&w, &alpha);
  // The percentage is divided by 100 without a limit, so 150 arrives as 1.5.
  EXPECT_FLOAT_EQ(alpha, 1.5f);
  w.Transparency(0);
  EXPECT_EQ(w.Transparency(), 0);
  w.Shadow(false);
  EXPECT_FALSE(w.Shadow());
  w.Shadow(true);
  EXPECT_TRUE(w.Shadow());
  const bool before = w.HideOnApplicationHide();
  w.HideOnApplicationHide(!before);
  // Assigning this property has no effect on what it reads back.
  EXPECT_EQ(w.HideOnApplicationHide(), before);
  w.Modified(true);
  EXPECT_TRUE(w.Modified());
  w.TitleBarHeight(30);
  w.BottomTitleBarHeight(20);
  // After 30 for the top and then 20 for the bottom, both getters give 20, while the border itself
  // has top 0 and bottom 20.
  EXPECT_EQ(w.TitleBarHeight(), 20);
  EXPECT_EQ(w.BottomTitleBarHeight(), 20);
  HIContentBorderMetrics m{};
  HIWindowGetContentBorderThickness(&w, &m);
  EXPECT_EQ(m.top, 0);
  EXPECT_EQ(m.bottom, 20);
}

TEST_F(IfkWindowTest, ToolbarStatesComeBackWithoutNesting) {
  TestWindow w;
  EXPECT_FALSE(w.HasToolBar());
  w.ActivateToolBar();
  Toolbar bar(&w);
  QAction* a = bar.addAction("a");
  QAction* b = bar.addAction("b");
  b->setEnabled(false);
  w.ActivateToolBar(); // nothing saved: nothing changes
  EXPECT_TRUE(a->isEnabled());
  // Deactivating saves each action's enabled state and disables it; activating restores the saved
  // states. So b stays disabled, and an action added in between keeps its own state.
  w.DeactivateToolBar();
  EXPECT_FALSE(a->isEnabled());
  QAction* later = bar.addAction("later");
  w.ActivateToolBar();
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(later->isEnabled());
  w.DeactivateToolBar();
  // The second call saves states that are already disabled, so one activation brings back
  // "disabled" and not the original state.
  w.DeactivateToolBar();
  w.ActivateToolBar();
  EXPECT_FALSE(a->isEnabled());
}

TEST_F(IfkWindowTest, PictureToCGImageTakesTheMaskAsAlpha) {
  auto p = Picture::Create(2, 1);
  p->graphics().Pixel(0, 0, Color(200, 100, 50));
  p->graphics().Pixel(1, 0, Color(200, 100, 50));
  p->graphics().end();
  // White in the mask means transparent, so the second pixel gets alpha 0, and the first, left
  // unpainted in the mask, stays opaque.
  p->Mask(true)->graphics().Pixel(1, 0, Color(255, 255, 255));
  p->Mask()->graphics().end();
  CGImageRef image = ifkWindow::PictureToCGImage(p);
  ASSERT_NE(image, nullptr);
  const QImage pixels = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(pixels.pixel(0, 0), qRgba(200, 100, 50, 255));
  EXPECT_EQ(qAlpha(pixels.pixel(1, 0)), 0);
  CGImageRelease(image);
  EXPECT_EQ(ifkWindow::PictureToCGImage(nullptr), nullptr);
}

TEST_F(IfkWindowTest, AShapedWindowShowsItsPictureFromTheBottomLeftAndWhatCGPaintDraws) {
  TestWindow w;
  w.resize(80, 70);
  auto shape = Picture::Create(20, 10);
  shape->graphics().ForeColor = Color(255, 0, 0);
  shape->graphics().FillRect(0, 0, 20, 10);
  shape->graphics().end();
  w.Style(2);
  QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(shot.pixel(30, 20)), 0) << "without a picture the window is cleared";
  EXPECT_EQ(shot.pixel(1, 68), qRgba(0, 255, 0, 255)) << "CGPaint in the context's own space";
  w.CustomShapePicture(shape);
  shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The 20 by 10 picture sits in the bottom left of the 80 by 70 window, covering columns 0 to 19
  // and rows 60 to 69. The two points after this one lie just outside, above and to the right.
  EXPECT_EQ(shot.pixel(15, 63), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(shot.pixel(15, 50)), 0);
  EXPECT_EQ(qAlpha(shot.pixel(30, 63)), 0);
}

TEST_F(IfkWindowTest, TheProxyIconFollowsAnExistingFileOnly) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/photo.plumPhoto").toStdString();
  // Opening for writing creates the empty file, which has to exist for the icon to be accepted.
  QFile(QString::fromStdString(path)).open(QIODevice::WriteOnly);
  TestWindow w;
  w.Icon(FolderItem::FromShellPath(path));
  EXPECT_EQ(w.windowFilePath().toStdString(), path);
  // A missing file leaves the previous icon path in place; only null clears it.
  w.Icon(FolderItem::FromShellPath(path + ".gone"));
  EXPECT_EQ(w.windowFilePath().toStdString(), path);
  w.Icon(nullptr);
  EXPECT_TRUE(w.windowFilePath().isEmpty());
}
