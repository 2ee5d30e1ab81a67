// The toolbar's items as their factories make them, the toolbars of the three
// modes, the drop-downs' menus of the menu bar's own items, finding and
// enabling items by identifier, and the display mode and size.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/menus/MainMenuBar.h"
#include "app/menus/Menus.h"
#include "app/menus/ToolButtons.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/System.h"
#include "platform/framework/Window.h"
#include "tests/app/menus/MenusTestSupport.h"
#include "tests/uikit/UikitTestSupport.h"

namespace {

using Styles = ToolButton::Styles;
using Factory = ToolButtons::Item (*)();

// Must stand above the tables that join it to their names: objects at namespace scope in one file
// are initialised in the order they are defined.
const std::string kId = "com.kelvanto.plumoraduvida.";

// What a factory's item must look like straight after it is made, before any enabling code has
// touched it.
struct Made {
  const char* factory;
  Factory make;
  // A std::string because most rows build it from kId at start-up.
  std::string name;
  const char* caption;
  const char* helpTag;
  Styles style;
  bool enabled;
  bool icon;
};

// Captions are the raw texts, so "&Undo" and "Print && Layouts" keep their ampersands. The
// Kelvanto button and TempHolder have names without the kId prefix, and the spaces and the
// separator have an empty name; lookups by identifier depend on both.
const Made kItems[] = {
    {"Browser", ToolButtons::Browser, kId + "backToBrowser", "Back To Browser",
     "Return to browser to find images", Styles::PushButton, true, true},
    {"Editor", ToolButtons::Editor, kId + "openInEditor", "Edit Photo",
     "Opens the selected images in the editor, where effects can be applied to the photo.",
     Styles::PushButton, false, true},
    {"Copy", ToolButtons::Copy, kId + "copy", "Copy",
     "Copies the image as it is to the clipboard for use with other applications.",
     Styles::DropDown, true, true},
    {"Save", ToolButtons::Save, kId + "save", "Save",
     "Save the picture with the changes that have been made.", Styles::DropDown, true, true},
    {"Share", ToolButtons::Share, kId + "Share", "Share Via",
     "Share photos with friends and family using a variety of methods.", Styles::SeparateDropDown,
     true, true},
    {"Rewind", ToolButtons::Rewind, kId + "Rewind", "&Rewind To Original",
     "Restores the picture to how it was before.", Styles::PushButton, true, true},
    {"Info", ToolButtons::Info, kId + "getInfo", "Get Info",
     "Displays information about the selected file.", Styles::PushButton, false, true},
    {"QuickLook", ToolButtons::QuickLook, kId + "QuickLook", "Quick Look",
     "Open the picture for a bigger look than the file browser.", Styles::PushButton, false, true},
    {"FavoritesAdd", ToolButtons::FavoritesAdd, kId + "favoritesAdd", "Add To Favorites",
     "Adds the selected files/folders to your favorites.", Styles::PushButton, false, true},
    {"Crop", ToolButtons::Crop, kId + "crop", "Crop",
     "Trim the fat from the picture to focus in or change the aspect ratio.", Styles::PushButton,
     true, true},
    {"Rotate", ToolButtons::Rotate, kId + "rotate", "Rotate", "Rotate or Flip the whole image",
     Styles::DropDown, true, true},
    {"Undo", ToolButtons::Undo, kId + "undo", "&Undo",
     "Undoes the last action you performed if available", Styles::PushButton, false, true},
    {"PageSetup", ToolButtons::PageSetup, kId + "PageSetup", "Page Setup...",
     "Select the paper and orientation to use with this layout.", Styles::PushButton, true, true},
    {"Options", ToolButtons::Options, kId + "Options", "Options",
     "Allows you change some display options", Styles::PushButton, true, true},
    {"ClosePrintLayout", ToolButtons::ClosePrintLayout, kId + "ClosePrintLayout",
     "Close \"Print && Layouts\"", "Close \"Print && Layouts\"", Styles::PushButton, true, true},
    {"PrintLayouts", ToolButtons::PrintLayouts, kId + "Print", "Print && Layouts",
     "Opens the print dialog, which allows photos to be printed using a variety of projects.",
     Styles::PushButton, true, true},
    {"Kelvanto", ToolButtons::Kelvanto, "kelvantoButton", "Kelvanto", "", Styles::DropDown, true,
     true},
    {"TempHolder", ToolButtons::TempHolder, "TempHolder", "Kelvanto", "", Styles::PushButton, true,
     true},
    {"Space", ToolButtons::Space, "", "", "", Styles::Space, true, false},
    {"FlexibleSpace", ToolButtons::FlexibleSpace, "", "", "", Styles::FlexibleSpace, true, false},
    {"Seperator", ToolButtons::Seperator, "", "", "", Styles::Separator, true, false},
};

class FactoryTest : public ::testing::TestWithParam<Made> {};

TEST_P(FactoryTest, MakesItsItemAsTheTablesSay) {
  const Made& m = GetParam();
  ToolButtons::Item item = m.make();
  // Stops here on a null item, since the checks below dereference it.
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Name(), m.name);
  EXPECT_EQ(item->Caption(), m.caption);
  EXPECT_EQ(item->HelpTag(), m.helpTag);
  EXPECT_EQ(item->Style(), m.style);
  EXPECT_EQ(item->Enabled(), m.enabled);
  EXPECT_FALSE(item->Pushed());
  EXPECT_EQ(item->Icon() != nullptr, m.icon);
  if (item->Icon()) {
    // An icon object alone does not prove the picture was read; its image must hold something as
    // well.
    EXPECT_FALSE(item->Icon()->image().isNull());
  }
  // Both drop-down styles need a menu, and an item of another style must have none.
  const bool dropDown = m.style == Styles::DropDown || m.style == Styles::SeparateDropDown;
  EXPECT_EQ(item->DropDownMenu() != nullptr, dropDown);
  // Until it is appended, the item belongs to whoever called the factory.
  EXPECT_EQ(item->parent(), nullptr) << "no factory adds its item to a toolbar";
}

// The factory's name labels the case, so it must be unique in the table and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ToolButtons, FactoryTest, ::testing::ValuesIn(kItems),
                         [](const auto& info) { return std::string(info.param.factory); });

TEST(ToolButtonTest, CaptionsShowWithTheirAmpersandsResolved) {
  EXPECT_EQ(ToolButton::ShownText(ToolButtons::Rewind()->Caption()), "Rewind To Original");
  EXPECT_EQ(ToolButton::ShownText(ToolButtons::PrintLayouts()->Caption()), "Print & Layouts");
  // The button draws its text as it stands: the doubled ampersand shows one, and no mnemonic.
  ToolButtons::Item print = ToolButtons::PrintLayouts();
  // iconText keeps the doubled ampersand; ShownText above is what turns it into a single one.
  EXPECT_EQ(print->iconText(), "Print && Layouts");
  EXPECT_TRUE(QKeySequence::mnemonic(print->iconText()).isEmpty());
  EXPECT_EQ(ToolButtons::PageSetup()->iconText(), "Page Setup...");
}

// The comparisons are of identity, not of content. Both items in a comparison live until the end
// of its statement, so the two Crop icons exist at the same time and cannot share an address by
// chance.
TEST(ToolButtonTest, TheTwoKeptPicturesAreOneObjectEach) {
  EXPECT_EQ(ToolButtons::Copy()->Icon(), ToolButtons::Copy()->Icon());
  EXPECT_EQ(ToolButtons::Share()->Icon(), ToolButtons::Share()->Icon());
  // The others are opened anew.
  EXPECT_NE(ToolButtons::Crop()->Icon(), ToolButtons::Crop()->Icon());
  EXPECT_EQ(ToolButtons::Share()->Icon()->Width(), 64);
}

TEST(ToolButtonTest, TheTempHolderShowsABlankPictureOf32By32AtDepth24) {
  PictureRef blank = ToolButtons::TempHolder()->Icon();
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->Width(), 32);
  EXPECT_EQ(blank->Height(), 32);
  EXPECT_EQ(blank->Depth(), 24);
}

TEST(ToolButtonTest, AMissingIconFileGivesNoIconAndOneLogLineNamingIt) {
  QTemporaryDir empty;
  // Declared after the temporary folder, so it is destroyed first: the shell has its old folder
  // back before this one is deleted.
  menustest::ScopedResources resources(FolderItem::FromPath(empty.path().toStdString()));
  std::vector<std::string> logged;
  System::SetLogSinkForTesting([&](const std::string& line) { logged.push_back(line); });
  ToolButtons::Item first = ToolButtons::Browser();
  // Misses the same file again and must add no second line to the log.
  ToolButtons::Item second = ToolButtons::Browser();
  // The sink holds a reference to logged, so it has to go before that vector does.
  System::SetLogSinkForTesting(nullptr);
  EXPECT_FALSE(first->Icon());
  EXPECT_FALSE(second->Icon());
  // A missing picture costs the item its icon and nothing else.
  EXPECT_EQ(first->Caption(), "Back To Browser");
  // An ASSERT, because the next check reads logged[0].
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Icons/BacktoBrowser.png"), std::string::npos) << logged[0];
}

// Drop-down menus.
std::vector<MenuItemRef> entries(const ToolButton& item) {
  // The menu's entries in order, as references to the items themselves, so that callers can
  // compare identity.
  std::vector<MenuItemRef> out;
  for (int i = 0; i < item.DropDownMenu()->Count(); ++i)
    out.push_back(item.DropDownMenu()->Item(i));
  return out;
}

// Looks the item up in the one process-wide menu bar, the same bar the drop-downs take their
// entries from.
MenuItemRef barItem(const char* name) {
  return MainMenuBar::Instance()->Child(name);
}

struct DropDown {
  const char* factory;
  Factory make;
  // Names are matched exactly against the bar's, so they are spelled here just as the bar spells
  // them.
  std::vector<const char*> entries; // "-" a separator of the item's own
};

// Share is absent because it lists nothing of its own: it shows the bar's submenu, which
// ShareShowsTheShareViaSubmenuItself checks.
const DropDown kDropDowns[] = {
    {"Copy", ToolButtons::Copy, {"EditCopy", "-", "EditPaste", "EditPasteStyle"}},
    {"Save", ToolButtons::Save, {"FileSave", "FileSaveACopyAs"}},
    {"Rotate",
     ToolButtons::Rotate,
     {"RotateAndFlipRotate90", "RotateAndFlipRotate180", "RotateAndFlipRotate270", "-",
      "EditChangeOrientationTo", "-", "RotateAndFlipFlipHorizontally",
      "RotateAndFlipFlipVertially"}},
    {"Kelvanto",
     ToolButtons::Kelvanto,
     {"HelpkTellAFriend", "HelpkReadTheKelvantoBlog", "HelpkFindUsOnFacebook",
      "HelpkJoinTheFlickrGroup", "HelpkFollowUsOnTwiiter", "HelpkCheckOutOtherKelvantoProducts"}},
};

class DropDownTest : public ::testing::TestWithParam<DropDown> {};

TEST_P(DropDownTest, ListsTheMenuBarsOwnItemsAndSeparatorsOfItsOwn) {
  // The shell's list keeps growing over the whole run, so new separators are found relative to its
  // size now. For Rotate, with two separators, they are made[before] and made[before + 1].
  const size_t before = menustest::Shell().made.size();
  ToolButtons::Item item = GetParam().make();
  const std::vector<MenuItemRef> got = entries(*item);
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(got.size(), GetParam().entries.size());
  size_t separators = 0;
  QMenu* face = item->DropDownMenu()->menu();
  // The Qt menu has to match the item list one to one, since the loop compares them position by
  // position.
  ASSERT_EQ(face->actions().size(), static_cast<qsizetype>(got.size()));
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string want = GetParam().entries[i];
    SCOPED_TRACE(want);
    if (want == "-") {
      ++separators;
      EXPECT_EQ(got[i]->Text, "-");
      EXPECT_TRUE(got[i]->Enabled);
      EXPECT_FALSE(got[i]->Checked);
      EXPECT_FALSE(got[i]->Icon);
      EXPECT_EQ(got[i]->Tag.StringValue(), "");
      // The count was raised just above, hence the minus one. Identity with the shell's entry
      // shows that the separator came from createMenuItem and in this order.
      EXPECT_EQ(got[i], menustest::Shell().made[before + separators - 1]);
      EXPECT_TRUE(face->actions()[static_cast<qsizetype>(i)]->isSeparator());
    } else {
      EXPECT_EQ(got[i], barItem(want.c_str())) << "the bar's own item, not a copy";
      // Sharing the QAction is what makes a change of state show in the menu bar and in the
      // drop-down alike.
      EXPECT_EQ(face->actions()[static_cast<qsizetype>(i)], got[i]->action());
      // A listing that moved the item out of its menu would leave the bar without it.
      EXPECT_NE(got[i]->Parent(), nullptr) << "still in the menu bar";
    }
  }
  // The shell was asked for the separators and for no other item.
  EXPECT_EQ(menustest::Shell().made.size(), before + separators);
  // Built twice, the item lists the same entries.
  ToolButtons::Item again = GetParam().make();
  const std::vector<MenuItemRef> twice = entries(*again);
  // Separators are skipped because each build makes new ones; the bar's items must be the same
  // objects both times.
  for (size_t i = 0; i < got.size(); ++i)
    if (std::string(GetParam().entries[i]) != "-") {
      EXPECT_EQ(twice[i], got[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(ToolButtons, DropDownTest, ::testing::ValuesIn(kDropDowns),
                         [](const auto& info) { return std::string(info.param.factory); });

class BarTest : public ::testing::Test {
protected:
  void SetUp() override { MenuBar::Set(MainMenuBar::Instance()); }
  void TearDown() override {
    // Cleared here because a test's enabler may refer to local variables that are gone once its
    // body has ended.
    MenuBar::SetApplicationEnabler(nullptr);
    MenuBar::Set(nullptr);
  }
};

TEST_F(BarTest, ShareShowsTheShareViaSubmenuItself) {
  ToolButtons::Item share = ToolButtons::Share();
  MenuItemRef shareVia = barItem("FileShareVia");
  EXPECT_EQ(share->DropDownMenu()->Shared(), shareVia);
  // The very same QMenu, so there is no second list to keep in step with Share Via.
  EXPECT_EQ(share->DropDownMenu()->menu(), shareVia->menu());
  EXPECT_EQ(share->DropDownMenu()->Count(), shareVia->Count());
  // An item hidden in Share Via is hidden in the drop-down.
  MenuItemRef mail = barItem("menuShareviaemail");
  mail->Visible = false;
  // Setting Visible changes only the item. Opening the menu runs the update pass that carries the
  // change to the action.
  share->DropDownMenu()->menu()->popup(QPoint(0, 0));
  share->DropDownMenu()->menu()->close();
  EXPECT_FALSE(mail->action()->isVisible());
  // A hidden entry stays in the menu's list; it is just not shown.
  EXPECT_TRUE(share->DropDownMenu()->menu()->actions().contains(mail->action()));
  // The bar is shared by the whole run, so the entry is made visible again and the action brought
  // up to date for later tests.
  mail->Visible = true;
  MenuBar::Update();
  EXPECT_TRUE(mail->action()->isVisible());
}

TEST_F(BarTest, EveryDropDownRunsTheUpdatePassBeforeItOpens) {
  for (Factory make : {ToolButtons::Copy, ToolButtons::Save, ToolButtons::Share,
                       ToolButtons::Rotate, ToolButtons::Kelvanto}) {
    ToolButtons::Item item = make();
    int passes = 0;
    // Replaced on each round, since it refers to that round's own counter.
    MenuBar::SetApplicationEnabler([&] {
      ++passes;
      // The paste item is enabled by code, not by auto-enable.
      barItem("EditPaste")->Enabled = true;
    });
    QMenu* menu = item->DropDownMenu()->menu();
    // Puts the action out of step with its item on purpose. It can be enabled again only if the
    // pass really carries the state over. Save's drop-down does not list EditPaste and is still
    // checked with it, because the pass covers the whole bar and not just the opening menu.
    barItem("EditPaste")->action()->setEnabled(false);
    // The pass has run by the time popup returns, so the menu can close at once.
    menu->popup(QPoint(0, 0));
    menu->close();
    EXPECT_EQ(passes, 1) << item->Name();
    EXPECT_TRUE(barItem("EditPaste")->action()->isEnabled());
  }
}

TEST_F(BarTest, ChoosingADropDownEntryRunsTheMenuItemsHandler) {
  ToolButtons::Item copy = ToolButtons::Copy();
  // trigger does nothing on a disabled action, so the entry must be enabled, and Update must bring
  // that to its action, before it is chosen below.
  MenuBar::SetApplicationEnabler([] { barItem("EditPasteStyle")->Enabled = true; });
  MenuBar::Update();
  int chosen = 0;
  MenuBar::SetApplicationHandler("EditPasteStyle", [&](MenuItem&) {
    ++chosen;
    return true;
  });
  // Index 3 is EditPasteStyle, after EditCopy, the separator and EditPaste.
  copy->DropDownMenu()->menu()->actions().at(3)->trigger();
  // The handler refers to chosen, which ends with this test.
  MenuBar::SetApplicationHandler("EditPasteStyle", nullptr);
  EXPECT_EQ(chosen, 1);
}

// A toolbar in a window, as the main window holds it.
class ToolbarTest : public ::testing::Test {
protected:
  ToolbarTest() {
    uikittest::UseFusion();
    window.addToolBar(toolbar);
  }
  // Takes the items by value and moves them in, as the toolbar becomes their owner. The fold over
  // the comma operator appends them from left to right.
  template <typename... Items> void fill(Items... items) {
    (toolbar->Append(std::move(items)), ...);
  }
  // One flag for each item, spaces and separators included, read from the actions as Qt sees them.
  std::vector<bool> states() const {
    std::vector<bool> out;
    for (int i = 0; i < toolbar->Count(); ++i)
      out.push_back(toolbar->Item(i)->isEnabled());
    return out;
  }
  // A bare button with nothing but a name, for lookups where two items must share one.
  ToolButtons::Item named(const std::string& name) {
    auto item = std::make_unique<ToolButton>();
    item->Name(name);
    return item;
  }

  // Declared before the toolbar, which needs it as parent. The window then deletes the toolbar, so
  // the raw pointer below must not be deleted.
  Window window;
  Toolbar* toolbar = new Toolbar(&window);
};

struct Mode {
  const char* name;
  void (*build)(Toolbar&);
  std::vector<std::string> items; // names; "" for spaces and separators
  // Runs parallel to items. Spaces and separators count as enabled.
  std::vector<bool> enabled;
};

const Mode kModes[] = {
    {"Browser",
     menustest::BrowserMode,
     {"kelvantoButton", "", kId + "QuickLook", kId + "getInfo", kId + "favoritesAdd", "",
      kId + "Print", "", kId + "openInEditor"},
     {true, true, false, false, false, true, true, true, false}},
    {"Editor",
     menustest::EditorMode,
     {kId + "backToBrowser", "", kId + "save", kId + "copy", kId + "Share", kId + "Print",
      kId + "Rewind", kId + "undo", "", kId + "rotate", kId + "crop", "", "kelvantoButton"},
     {true, true, true, true, true, true, true, false, true, true, true, true, true}},
    {"PrintAndLayouts",
     menustest::PrintMode,
     {"kelvantoButton", "", kId + "save", "", "", kId + "Options", kId + "PageSetup", kId + "Print",
      "", kId + "ClosePrintLayout"},
     {true, true, true, true, true, true, true, true, true, true}},
};

// ToolbarTest is a plain fixture, so the parameter comes in through WithParamInterface and not
// through TestWithParam.
class ModeTest : public ToolbarTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(ModeTest, AToolbarJustBuiltHasTheInitialStatesOfTheTables) {
  GetParam().build(*toolbar);
  // Checked first, so that the loop cannot run past the end of the expected names.
  ASSERT_EQ(toolbar->Count(), static_cast<int>(GetParam().items.size()));
  for (int i = 0; i < toolbar->Count(); ++i) {
    auto* item = qobject_cast<ToolButton*>(toolbar->Item(i));
    ASSERT_TRUE(item) << i;
    EXPECT_EQ(item->Name(), GetParam().items[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(states(), GetParam().enabled);
  // Of the three modes, the editor's is the one with a crop button; in the others the lookup must
  // give null.
  const bool hasCrop = std::string(GetParam().name) == "Editor";
  EXPECT_EQ(ToolButtons::itemViaIdentifier(toolbar, kId + "crop") != nullptr, hasCrop);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolbarTest, ThePrintModeCaptionsShowExportAndPrint) {
  menustest::PrintMode(*toolbar);
  // The caption has changed but the name has not, so code that looks for the save button finds it
  // in this mode too.
  EXPECT_EQ(ToolButtons::itemViaIdentifier(toolbar, kId + "save")->Caption(), "Export...");
  ToolButton* print = ToolButtons::itemViaIdentifier(toolbar, kId + "Print");
  EXPECT_EQ(print->Caption(), "Print");
  EXPECT_EQ(print->HelpTag(), ToolButtons::printHelpTag());
}

// Two items named "twin" show where the search stops: the first match changes and the second keeps
// its state. The upper-case call shows that letter case is ignored.
TEST_F(ToolbarTest, ChangeButtonEnabledChangesTheFirstItemOfTheNameOnly) {
  fill(ToolButtons::Space(), named("twin"), named("twin"), ToolButtons::FlexibleSpace());
  ToolButtons::ChangeButtonEnabled(toolbar, "twin", false);
  EXPECT_EQ(states(), (std::vector<bool>{true, false, true, true}));
  ToolButtons::ChangeButtonEnabled(toolbar, "TWIN", true);
  EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
  // An empty identifier is the first space's.
  ToolButtons::ChangeButtonEnabled(toolbar, "", false);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true}));
  // No item of the name, or only a longer one: nothing changes.
  ToolButtons::ChangeButtonEnabled(toolbar, "nobody", false);
  // "win" is part of "twin", so a search for substrings would wrongly change an item here.
  ToolButtons::ChangeButtonEnabled(toolbar, "win", false);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(ToolbarTest, ItemViaIdentifierFindsTheFirstOfTheWholeName) {
  menustest::EditorMode(*toolbar);
  ToolButton* crop = ToolButtons::itemViaIdentifier(toolbar, kId + "crop");
  ASSERT_TRUE(crop);
  // Counted from zero in EditorMode's order: Browser is 0, the Space after Undo is 8, Rotate is 9
  // and Crop is 10.
  EXPECT_EQ(crop, toolbar->Item(10));
  EXPECT_EQ(ToolButtons::itemViaIdentifier(toolbar, "crop"), nullptr);
  EXPECT_EQ(ToolButtons::itemViaIdentifier(toolbar, "plumoraduvida.crop"), nullptr);
  // Item 1 is the flexible space after Browser, the first item without a name.
  EXPECT_EQ(ToolButtons::itemViaIdentifier(toolbar, ""), toolbar->Item(1));
  EXPECT_THROW(ToolButtons::itemViaIdentifier(nullptr, "crop"), NilObjectException);
}

// Follows a change of mode. The browser's 9 items become 10 with the holder in front; the loop
// removes 9 and leaves 1. The editor's 13 join it, and removing the holder leaves 13.
TEST_F(ToolbarTest, TheRebuildNeverLeavesTheToolbarEmpty) {
  menustest::BrowserMode(*toolbar);
  int least = toolbar->Count();
  toolbar->Insert(0, ToolButtons::TempHolder());
  // Goes from the end, so a removal does not shift the items still to be removed, and stops at 1
  // to spare the holder.
  for (int i = toolbar->Count() - 1; i >= 1; --i) {
    toolbar->Remove(i);
    least = std::min(least, toolbar->Count());
  }
  menustest::EditorMode(*toolbar);
  // The holder goes last, once the new items are in place.
  toolbar->Remove(0);
  EXPECT_EQ(least, 1);
  EXPECT_EQ(qobject_cast<ToolButton*>(toolbar->Item(0))->Name(), kId + "backToBrowser");
  EXPECT_EQ(toolbar->Count(), 13);
  // Carries out deletions still waiting on deleteLater while the window is alive, as no event loop
  // runs here to do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ToolbarTest, APushButtonsClickIsReportedWithTheItem) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  fill(ToolButtons::Crop(), ToolButtons::Copy());
  std::vector<ToolButton*> clicked;
  QObject::connect(toolbar, &Toolbar::Action, [&](ToolButton* item) { clicked.push_back(item); });
  // The widget Qt made for the action; clicks and checked states belong to it, not to the item.
  auto* crop = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->Item(0)));
  ASSERT_TRUE(crop);
  QTest::mouseClick(crop, Qt::LeftButton);
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], toolbar->Item(0));
  // The crop code makes it a toggle button while the tool is on.
  auto* item = qobject_cast<ToolButton*>(toolbar->Item(0));
  // The style decides whether the button can be checked, so it is set before Pushed. Going back to
  // PushButton takes that away again.
  item->Style(Styles::ToggleButton);
  item->Pushed(true);
  EXPECT_TRUE(crop->isChecked());
  item->Style(Styles::PushButton);
  EXPECT_FALSE(crop->isCheckable());
}

TEST_F(ToolbarTest, ShareIsASeparateDropDownWhoseFaceOpensTheMenuToo) {
  MenuBar::Set(MainMenuBar::Instance());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  fill(ToolButtons::Copy(), ToolButtons::Share());
  auto* copy = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->Item(0)));
  auto* share = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->Item(1)));
  ASSERT_TRUE(copy && share);
  EXPECT_EQ(copy->popupMode(), QToolButton::InstantPopup);
  // In this mode Qt itself opens the menu just from the arrow and treats a click on the face as an
  // ordinary one, so opening from the face is the toolbar's doing.
  EXPECT_EQ(share->popupMode(), QToolButton::MenuButtonPopup);
  QMenu* shareVia = MainMenuBar::Instance()->Child("FileShareVia")->menu();
  EXPECT_EQ(share->menu(), shareVia);
  QWidget* opened = nullptr;
  // Set before the click because the open menu runs an event loop of its own. The timer fires
  // inside that loop, notes the popup and closes it, which lets mouseClick return. If no menu
  // opens, opened stays null and the check below fails.
  QTimer::singleShot(0, [&] {
    opened = QApplication::activePopupWidget();
    if (opened)
      opened->close();
  });
  // Four pixels from the left edge is on the face, well away from the arrow at the right.
  QTest::mouseClick(share, Qt::LeftButton, {}, QPoint(4, share->height() / 2));
  EXPECT_EQ(opened, shareVia);
  // ToolbarTest does not take the bar off by itself.
  MenuBar::Set(nullptr);
}

// Display mode and size.
struct Display {
  int32_t value;
  Qt::ToolButtonStyle style;
};

class DisplayModeTest : public ToolbarTest, public ::testing::WithParamInterface<Display> {};

TEST_P(DisplayModeTest, ReadsBackWhatWasSetAndDrawsTheKnownModes) {
  ToolButtons::DisplayMode(toolbar, GetParam().value);
  // The value set must come back even when it is not a known mode: 7 and -1 are kept, though they
  // draw like 0.
  EXPECT_EQ(ToolButtons::DisplayMode(toolbar), GetParam().value);
  EXPECT_EQ(toolbar->toolButtonStyle(), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayModeTest,
                         ::testing::Values(Display{0, Qt::ToolButtonFollowStyle},
                                           Display{1, Qt::ToolButtonTextUnderIcon},
                                           Display{2, Qt::ToolButtonIconOnly},
                                           Display{3, Qt::ToolButtonTextOnly},
                                           Display{7, Qt::ToolButtonFollowStyle},
                                           Display{-1, Qt::ToolButtonFollowStyle}));

struct DisplaySize {
  int32_t value;
  // Width and height in pixels. Of the sizes tried, 2 alone gives 24; the unknown 5 draws at 32
  // like 0 and 1.
  int iconEdge;
};

class DisplaySizeTest : public ToolbarTest, public ::testing::WithParamInterface<DisplaySize> {};

TEST_P(DisplaySizeTest, ReadsBackWhatWasSetAndDrawsTheKnownSizes) {
  ToolButtons::DisplaySize(toolbar, GetParam().value);
  EXPECT_EQ(ToolButtons::DisplaySize(toolbar), GetParam().value);
  EXPECT_EQ(toolbar->iconSize(), QSize(GetParam().iconEdge, GetParam().iconEdge));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DisplaySizeTest,
                         ::testing::Values(DisplaySize{0, 32}, DisplaySize{1, 32},
                                           DisplaySize{2, 24}, DisplaySize{5, 32}));

// Mode and size are first set to 2, a value that differs both from the getters' 0 and from what
// the blocked setters try to store.
TEST_F(ToolbarTest, WithoutTheSystemFunctionsTheGettersAnswerZeroAndTheSettersDoNothing) {
  ToolButtons::DisplayMode(toolbar, 2);
  ToolButtons::DisplaySize(toolbar, 2);
  for (const char* missing : {"GetWindowToolbar", "HIToolbarGetDisplayMode"}) {
    // Hides one function until the end of the scope. Either one missing is enough to make the
    // getter answer 0.
    SystemLibraries::ScopedHiddenFunction hidden("Carbon", missing);
    EXPECT_EQ(ToolButtons::DisplayMode(toolbar), 0) << missing;
  }
  {
    SystemLibraries::ScopedHiddenFunction hidden("Carbon", "HIToolbarSetDisplayMode");
    // Must neither throw nor store the 3; the check after the blocks still expects 2.
    ToolButtons::DisplayMode(toolbar, 3);
  }
  {
    SystemLibraries::ScopedHiddenFunction hidden("Carbon", "GetWindowToolbar");
    ToolButtons::DisplaySize(toolbar, 1);
    EXPECT_EQ(ToolButtons::DisplaySize(toolbar), 0);
  }
  // With the functions back, both values are still 2. The zeros came from the missing functions,
  // and the blocked calls changed nothing.
  EXPECT_EQ(ToolButtons::DisplayMode(toolbar), 2);
  EXPECT_EQ(ToolButtons::DisplaySize(toolbar), 2);
}

// Getter and setter both need the window that holds the toolbar, and this one was made without a
// parent.
TEST(ToolbarOutsideAWindowTest, RaisesTheNilObjectError) {
  Toolbar loose;
  EXPECT_THROW(ToolButtons::DisplayMode(&loose), NilObjectException);
  EXPECT_THROW(ToolButtons::DisplaySize(&loose, 1), NilObjectException);
}

} // namespace
