// The menu bar's shortcuts in the program's windows: a focused text field
// takes its own editing keys first, and the toolbar's shortcut acts on the
// window in front.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/menus/MainMenuBar.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Toolbar.h"
#include "tests/app/menus/MenusTestSupport.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/windows/ifkWindow.h"

namespace {

// A window whose enabling turns Move To Trash on, as the browser's does with a selection.
class TrashWindow : public ifkWindow {
public:
  int trashed = 0;
  TrashWindow() {
    AddMenuHandler("FileMoveToTrash", [this](MenuItem&) {
      ++trashed;
      return true;
    });
  }

protected:
  void Event_EnableMenuItems() override {
    if (MenuItemRef item = MenuBar::Item("FileMoveToTrash"))
      item->Enabled = true;
  }
};

class ShortcutTest : public ::testing::Test {
protected:
  void SetUp() override {
    uikittest::UseFusion();
    ifkWindow::windowMenuItemCount = 0;
    MenuBar::Set(bar);
  }
  void TearDown() override { MenuBar::Set(nullptr); }

  static void showInFront(QWidget& w) {
    w.resize(400, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }

  std::shared_ptr<MainMenuBar> bar = std::make_shared<MainMenuBar>();
};

TEST_F(ShortcutTest, CtrlBackspaceInAFocusedTextFieldDeletesAWordAndNeverTrashes) {
  TrashWindow w;
  auto* field = new QLineEdit(&w);
  w.setCentralWidget(field);
  showInFront(w);
  field->setText("hello world");
  field->setFocus();
  field->end(false);
  QTest::keyClick(field, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "hello ");
  EXPECT_EQ(w.trashed, 0);
  // Without a text field in focus the shortcut reaches the window's handler.
  field->clearFocus();
  w.setFocus();
  QTest::keyClick(&w, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(w.trashed, 1);
}

TEST_F(ShortcutTest, CtrlShiftTShowsAndHidesTheFrontWindowsToolbar) {
  ifkWindow w;
  auto* toolbar = new Toolbar(&w);
  w.addToolBar(toolbar);
  toolbar->Append(ToolButtons::Crop());
  showInFront(w);
  ASSERT_TRUE(w.ToolbarVisible());
  QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(w.ToolbarVisible());
  EXPECT_EQ(bar->Child("ViewHideToolbar")->Text, "Hide Toolbar");
  QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w.ToolbarVisible());
  MenuBar::Update();
  EXPECT_EQ(bar->Child("ViewHideToolbar")->Text, "Hide Toolbar");
}

} // namespace
