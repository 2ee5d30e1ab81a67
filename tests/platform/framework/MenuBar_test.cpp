#include "platform/framework/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Picture.h"
#include "platform/framework/Window.h"

namespace {

std::vector<std::string> gLog;

class OwnActionItem : public MenuItem {
public:
  using MenuItem::MenuItem;
  bool answer = false;
  bool Event_Action() override {
    gLog.push_back("item");
    return answer;
  }
  void Event_EnableMenu() override { gLog.push_back("item enabling"); }
};

class EnablingWindow : public Window {
public:
  bool enableK = true;

protected:
  void Event_EnableMenuItems() override {
    gLog.push_back("window enabling");
    if (MenuItemRef k = MenuBar::Item("EditThing"))
      k->Enabled = enableK;
  }
};

class MenuBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    gLog.clear();
    bar = MenuItem::Create("MainMenuBar", "");
    auto edit = MenuItem::Create("EditMenu", "Edit");
    thing = std::make_shared<OwnActionItem>("EditThing", "Thing");
    thing->AutoEnable = false;
    thing->KeyboardShortcut = "Cmd+K";
    edit->Append(thing);
    bar->Append(edit);
    auto windowMenu = MenuItem::Create("WindowMenu", "Window");
    auto first = MenuItem::Create("WindowMenuItem", "WindowItem");
    first->Index = 0;
    windowMenu->Append(MenuItem::Create("WindowMinimize", "Minimize"));
    windowMenu->Append(first);
    bar->Append(windowMenu);
    MenuBar::Set(bar);
  }
  void TearDown() override {
    MenuBar::Set(nullptr);
    MenuBar::SetApplicationHandler("EditThing", nullptr);
    MenuBar::SetApplicationEnabler(nullptr);
  }
  MenuItemRef bar;
  std::shared_ptr<OwnActionItem> thing;
};

} // namespace

TEST_F(MenuBarTest, TheRouterOffersTheItemInOrderUntilOneTakesIt) {
  EnablingWindow w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QWidget control(&w);
  w.AddMenuHandler("EditThing", [](MenuItem&) {
    gLog.push_back("window");
    return false;
  });
  MenuBar::SetControlHandler(&control, "EditThing", [](MenuItem&) {
    gLog.push_back("control");
    return false;
  });
  MenuBar::SetApplicationHandler("EditThing", [](MenuItem& item) {
    gLog.push_back("app " + item.Name);
    return true;
  });
  EXPECT_TRUE(MenuBar::Choose(*thing));
  EXPECT_EQ(gLog, (std::vector<std::string>{"item", "window", "control", "app EditThing"}));

  gLog.clear();
  w.AddMenuHandler("EditThing", [](MenuItem&) {
    gLog.push_back("window takes it");
    return true;
  });
  EXPECT_TRUE(MenuBar::Choose(*thing));
  EXPECT_EQ(gLog, (std::vector<std::string>{"item", "window takes it"}));

  gLog.clear();
  thing->answer = true;
  EXPECT_TRUE(MenuBar::Choose(*thing));
  EXPECT_EQ(gLog, std::vector<std::string>{"item"});
}

TEST_F(MenuBarTest, TheUpdaterStartsFromAutoEnableThenRunsEachPass) {
  EnablingWindow w;
  w.enableK = false;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  MenuBar::SetApplicationEnabler([] { gLog.push_back("app enabling"); });
  MenuItemRef minimize = MenuBar::Item("WindowMinimize");
  minimize->Enabled = false;
  thing->Enabled = true;
  MenuBar::Update();
  EXPECT_EQ(gLog, (std::vector<std::string>{"item enabling", "app enabling", "window enabling"}));
  EXPECT_TRUE(minimize->Enabled);
  EXPECT_FALSE(thing->Enabled);
  EXPECT_FALSE(thing->action()->isEnabled());
}

TEST_F(MenuBarTest, AShortcutActsOnlyWhenTheWindowsPassEnablesIt) {
  EnablingWindow w;
  int chosen = 0;
  w.AddMenuHandler("EditThing", [&chosen](MenuItem&) {
    ++chosen;
    return true;
  });
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(chosen, 1);
  w.enableK = false;
  QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(chosen, 1);
}

TEST_F(MenuBarTest, ShortcutTextsMapCommandToControlAndControlToMeta) {
  struct Case {
    const char* text;
    QKeySequence expected;
  } cases[] = {
      {"Cmd+M", QKeySequence(Qt::ControlModifier | Qt::Key_M)},
      {"Cmd+Control+Z", QKeySequence(Qt::ControlModifier | Qt::MetaModifier | Qt::Key_Z)},
      {"shift-command-C", QKeySequence(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_C)},
      {"Ctrl+Shift+C", QKeySequence(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_C)},
      {"", QKeySequence()},
  };
  for (const Case& c : cases) {
    auto item = MenuItem::Create("Some", "Some");
    item->KeyboardShortcut = c.text;
    item->Sync();
    EXPECT_EQ(item->action()->shortcut().toString().toStdString(),
              c.expected.toString().toStdString())
        << c.text;
  }
}

TEST_F(MenuBarTest, ArrayElementsKeepTheirNumbersWhenOthersClose) {
  auto second = MenuItem::Create("WindowMenuItem", "WindowItem");
  auto third = MenuItem::Create("WindowMenuItem", "WindowItem");
  ASSERT_TRUE(MenuBar::InstallElement(second, "WindowMenu"));
  ASSERT_TRUE(MenuBar::InstallElement(third, "WindowMenu"));
  EXPECT_EQ(second->Index, 1);
  EXPECT_EQ(third->Index, 2);
  MenuBar::Element("WindowMenuItem", 0)->Close();
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 0), nullptr);
  EXPECT_EQ(MenuBar::Element("WindowMenuItem", 2), third);
  auto fourth = MenuItem::Create("WindowMenuItem", "WindowItem");
  MenuBar::InstallElement(fourth, "WindowMenu");
  EXPECT_EQ(fourth->Index, 3);
  MenuItemRef menu = MenuBar::Item("WindowMenu");
  EXPECT_EQ(menu->Item(menu->Count() - 1), fourth);
  EXPECT_EQ(menu->menu()->actions().size(), menu->Count());
}

TEST_F(MenuBarTest, TheFirstElementGoesAtTheEndOfTheNamedMenu) {
  MenuBar::Element("WindowMenuItem", 0)->Close();
  auto again = MenuItem::Create("WindowMenuItem", "WindowItem");
  ASSERT_TRUE(MenuBar::InstallElement(again, "WindowMenu"));
  EXPECT_EQ(again->Index, 0);
  auto stray = MenuItem::Create("OtherArray", "x");
  EXPECT_FALSE(MenuBar::InstallElement(stray, "NoSuchMenu"));
  EXPECT_EQ(stray->Parent(), nullptr);
}

TEST_F(MenuBarTest, AWindowGivenTheBarsFaceTakesItAlongAndTheNextCallMakesAnother) {
  QPointer<QMenuBar> first;
  {
    Window w;
    first = MenuBar::Widget();
    ASSERT_TRUE(first);
    w.setMenuBar(first);
  }
  EXPECT_TRUE(first.isNull());
  QMenuBar* second = MenuBar::Widget();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->actions().size(), 2);
  MenuBar::Set(nullptr);
}

// The updater runs as a menu opens and before every shortcut: a face whose
// fields did not change is left alone, so that the bar keeps a menu the
// keyboard is opening.
TEST_F(MenuBarTest, TheUpdaterLeavesUnchangedFacesAlone) {
  MenuBar::Update();
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const MenuItemRef& item : bar->Descendants())
    spies.push_back(std::make_unique<QSignalSpy>(item->action(), &QAction::changed));
  MenuBar::Update();
  for (size_t i = 0; i < spies.size(); ++i)
    EXPECT_EQ(spies[i]->count(), 0) << bar->Descendants()[i]->Name;
  thing->Icon = Picture::Create(4, 4);
  MenuBar::Update();
  EXPECT_FALSE(thing->action()->icon().isNull());
  thing->Icon = nullptr;
  MenuBar::Update();
  EXPECT_TRUE(thing->action()->icon().isNull());
}

TEST_F(MenuBarTest, F10OpensTheFirstMenu) {
  thing->AutoEnable = true;
  Window w;
  w.setMenuBar(MenuBar::Widget());
  w.resize(300, 200);
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 2000));
  QTest::keyClick(&w, Qt::Key_F10);
  QMenu* edit = bar->Child("EditMenu")->menu();
  EXPECT_EQ(QApplication::activePopupWidget(), edit);
  EXPECT_EQ(edit->activeAction(), thing->action()) << "its first item highlighted";
  edit->close();
}
