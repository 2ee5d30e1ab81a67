// The menu bar and the toolbar of each mode on a real X server with a window
// manager: every item is laid out in the bar (none pushed into the overflow
// menu), every button is as wide as its icon and text need, and each look is
// photographed for review (PD_SCREENSHOT_DIR, else the temporary folder).
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "app/menus/MainMenuBar.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Toolbar.h"
#include "platform/framework/Window.h"
#include "tests/app/menus/MenusTestSupport.h"
#include "tests/uikit/UikitTestSupport.h"
#include "tests/support/WindowSystem.h"

namespace {

// Milliseconds to wait for a window to be exposed before the test fails.
constexpr int kWait = 10000;

void screenshot(const std::string& name) {
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  // execute waits for the process to end, so the picture is taken before the caller goes on to
  // close its menus.
  QProcess::execute("import", {"-window", "root", dir + "/" + QString::fromStdString(name)});
}

// One case: the builder fills the toolbar, then mode and size go unchanged to DisplayMode and
// DisplaySize. Mode 1 draws text under the icon, 2 the icon alone, 3 the text alone; size 0 gives
// 32-pixel icons and size 2 gives 24.
struct Look {
  const char* name;
  void (*build)(Toolbar&);
  int32_t mode;
  int32_t size;
};

class MenusOnScreen : public ::testing::TestWithParam<Look> {
protected:
  void SetUp() override {
    uikittest::UseFusion();
    MenuBar::Set(MainMenuBar::Instance());
  }
  // The bar is process-wide, so it is taken off again for the next test.
  void TearDown() override { MenuBar::Set(nullptr); }
};

TEST_P(MenusOnScreen, EveryItemIsShownWhole) {
  Window w;
  w.setMenuBar(MenuBar::Widget());
  auto* toolbar = new Toolbar(&w);
  w.addToolBar(toolbar);
  GetParam().build(*toolbar);
  // The toolbar must belong to a window by now: on a loose one DisplayMode raises
  // NilObjectException.
  ToolButtons::DisplayMode(toolbar, GetParam().mode);
  ToolButtons::DisplaySize(toolbar, GetParam().size);
  w.resize(1100, 260);
  w.move(40, 40);
  w.show();
  ASSERT_TRUE(WindowSystem::WaitFramed(w));
  MenuBar::Update();
  WindowSystem::Drawn(w);
  for (int i = 0; i < toolbar->Count(); ++i) {
    QAction* item = toolbar->Item(i);
    QWidget* face = toolbar->widgetForAction(item);
    ASSERT_TRUE(face) << i;
    // A QToolBar hides the widgets that do not fit its width, so an invisible face means the item
    // was pushed out.
    EXPECT_TRUE(face->isVisible()) << i << " lies in the overflow menu";
    if (auto* button = qobject_cast<QToolButton*>(face)) {
      // sizeHint is the width that icon and text ask for; a narrower button would cut its text.
      EXPECT_GE(button->width(), button->sizeHint().width()) << item->objectName().toStdString();
      // Mode 3 draws no icons, so a missing one is no matter there.
      if (GetParam().mode != 3) {
        EXPECT_FALSE(button->icon().isNull()) << item->objectName().toStdString();
      }
    }
  }
  screenshot(std::string("menus-toolbar-") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Modes, MenusOnScreen,
                         ::testing::Values(Look{"browser", menustest::BrowserMode, 1, 0},
                                           Look{"editor", menustest::EditorMode, 1, 0},
                                           Look{"print", menustest::PrintMode, 1, 0},
                                           Look{"editor-small-icons", menustest::EditorMode, 2, 2},
                                           Look{"print-text-only", menustest::PrintMode, 3, 0}),
                         [](const auto& info) {
                           // GoogleTest allows no hyphen in a parameter name, so
                           // "editor-small-icons" becomes "editor_small_icons" here, while the
                           // screenshot's file name keeps its hyphens.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Opens the menu of the bar's item under its title and photographs it.
void photographMenu(Window& w, const char* menuName, const char* submenu, const std::string& file) {
  MenuItemRef item = MainMenuBar::Instance()->Child(menuName);
  QMenuBar* bar = w.menuBar();
  const QRect title = bar->actionGeometry(item->action());
  // A failed ASSERT leaves just this function; the caller still goes on to its next menu.
  ASSERT_TRUE(title.isValid()) << menuName;
  QMenu* menu = item->menu();
  // popup returns at once, where exec would block, so the test can go on with the menu open. The
  // title's rectangle is in the bar's coordinates and has to be mapped to the screen.
  menu->popup(bar->mapToGlobal(title.bottomLeft()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, kWait));
  QMenu* sub = nullptr;
  if (submenu) {
    MenuItemRef holder = MainMenuBar::Instance()->Child(submenu);
    // The submenu is placed by hand at the right end of its own row, where a user would see it
    // open.
    const QRect row = menu->actionGeometry(holder->action());
    sub = holder->menu();
    sub->popup(menu->mapToGlobal(row.topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sub, kWait));
    // Every shown entry fits the submenu's width.
    for (QAction* a : sub->actions()) {
      if (a->isVisible() && !a->isSeparator()) {
        // iconText has the ampersand marks resolved, so the width measured is that of the text a
        // reader sees.
        EXPECT_LE(sub->fontMetrics().horizontalAdvance(a->iconText()),
                  sub->actionGeometry(a).width())
            << a->objectName().toStdString();
      }
    }
  }
  WindowSystem::Drawn(*(sub ? sub : menu));
  if (sub)
    WindowSystem::Drawn(*menu);
  screenshot(file);
  // The submenu closes before the menu it hangs from.
  if (sub)
    sub->close();
  menu->close();
}

TEST(MenusOnScreenBar, TheMenusAndTheShareViaSubmenuOpenWhole) {
  uikittest::UseFusion();
  MenuBar::Set(MainMenuBar::Instance());
  Window w;
  w.setMenuBar(MenuBar::Widget());
  auto* toolbar = new Toolbar(&w);
  w.addToolBar(toolbar);
  menustest::EditorMode(*toolbar);
  ToolButtons::DisplayMode(toolbar, 1);
  w.resize(1100, 700);
  w.move(40, 40);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kWait));
  // As the main window would, so that the share items show enabled with their icons.
  MenuBar::SetApplicationEnabler([] {
    // The three headings are left out of the loop and keep whatever state they have; the other
    // descendants of FileShareVia are enabled.
    const std::set<std::string> headings = {
        "menuskFileShareElectronicMail", "menuskFileShareOnlineService", "menuskFileShareDevice"};
    for (const MenuItemRef& item : MainMenuBar::Instance()->Child("FileShareVia")->Descendants())
      if (!headings.count(item->Name))
        item->Enabled = true;
  });
  photographMenu(w, "FileMenu", "FileShareVia", "menus-file-share-via.png");
  photographMenu(w, "EditMenu", nullptr, "menus-edit.png");
  photographMenu(w, "ViewMenu", "ViewCustomizeToolbar", "menus-view.png");
  photographMenu(w, "HelpMenu", nullptr, "menus-help.png");
  // The enabler is process-wide too and would otherwise run in later tests' update passes.
  MenuBar::SetApplicationEnabler(nullptr);
  MenuBar::Set(nullptr);
}

} // namespace
