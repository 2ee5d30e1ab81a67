// The menu bar as built: every menu's items in order with their names, texts,
// shortcuts, enabling, kinds and array indexes; the Qt face's shortcuts; the
// submenu holders that follow their items.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/menus/MainMenuBar.h"
#include "platform/framework/MenuBar.h"
#include "tests/app/menus/MenusTestSupport.h"
#include "uikit/windows/ShowColorsMenuItem.h"

namespace {

// Pins the built menu bar down row by row, then checks how its items appear through Qt. Expected
// rows stand in menu order, and expectItems compares them with the direct children of one item, so
// a submenu needs a call of its own. withFaces brings the QActions up to date for the tests on
// shortcuts and menu roles. The last fixture installs its bar in MenuBar, whose state outlives a
// test, and lets MenuBar::Update work out the enabling. Tests that change a bar build their own
// instead of using MainMenuBar::Instance.
struct Expected {
  const char* name;
  const char* text;
  const char* shortcut;
  bool autoEnable;
  // -1 stands for an item that is no member of an array; members count from 0.
  int index = -1;
  const char* kind = "MenuItem";
};

// The text is what marks a separator, since the names differ: some are menuSep, others
// UntitledSeparator with or without a number. withFaces leaves separators out by this same text.
const char* const kSep = "-";

// The first cast that succeeds decides. A subclass not asked for here comes back as "MenuItem", so
// a new one needs its own cast before a row can tell it apart.
std::string kindOf(const MenuItem& item) {
  if (dynamic_cast<const AppleMenuItem*>(&item))
    return "AppleMenuItem";
  if (dynamic_cast<const PrefsMenuItem*>(&item))
    return "PrefsMenuItem";
  if (dynamic_cast<const QuitMenuItem*>(&item))
    return "QuitMenuItem";
  if (dynamic_cast<const ShowColorsMenuItem*>(&item))
    return "ShowColorsMenuItem";
  return "MenuItem";
}

// Compares the strings exactly as the item stores them, with the "&" marks and with "Cmd" in the
// shortcut, not as Qt shows them. AutoEnable is checked but Enabled is not, because that depends
// on updates.
void expectItems(const MenuItem& menu, const std::vector<Expected>& rows) {
  // A fatal failure leaves this helper alone, before the loop could index past the end of rows;
  // the calling test goes on with its next statement.
  ASSERT_EQ(menu.Count(), static_cast<int>(rows.size())) << menu.Name;
  for (int i = 0; i < menu.Count(); ++i) {
    const MenuItem& item = *menu.Item(i);
    // Matching goes by position, so two swapped items fail at both places.
    const Expected& row = rows[static_cast<size_t>(i)];
    // Names such as menuSep repeat within a menu, so the trace gives the position too, counted
    // from 1 while Item(i) counts from 0.
    SCOPED_TRACE(menu.Name + " item " + std::to_string(i + 1) + " " + row.name);
    EXPECT_EQ(item.Name, row.name);
    EXPECT_EQ(item.Text, row.text);
    EXPECT_EQ(item.KeyboardShortcut, row.shortcut);
    EXPECT_EQ(item.AutoEnable, row.autoEnable);
    EXPECT_EQ(item.Index, row.index);
    EXPECT_EQ(kindOf(item), row.kind);
    EXPECT_TRUE(item.Visible);
    EXPECT_FALSE(item.Checked);
    EXPECT_TRUE(item.Tag.IsNull());
  }
}

class MainMenuBarTest : public ::testing::Test {
protected:
  // gtest makes a new fixture for each test, so changes to this bar do not reach the next one.
  std::shared_ptr<MainMenuBar> bar = std::make_shared<MainMenuBar>();
  // Child looks below the top level too: "FileOpenRecent" is found although it lies inside
  // FileMenu.
  MenuItemRef menu(const char* name) { return bar->Child(name); }
};

// The bar is itself a MenuItem, so the same helper compares its top level.
TEST_F(MainMenuBarTest, TheBarHoldsTheFiveMenusInOrder) {
  expectItems(*bar, {{"FileMenu", "&File", "", true},
                     {"EditMenu", "&Edit", "", true},
                     {"ViewMenu", "&View", "", true},
                     {"WindowMenu", "Window", "", true},
                     {"HelpMenu", "&Help", "", true}});
}

// The menuSep items form one array that runs across the menus, and an index does not tell the
// position: from top to bottom this menu has 7, 19, 8, 9, 10 and 11.
TEST_F(MainMenuBarTest, FileMenu) {
  expectItems(*menu("FileMenu"),
              {{"FileNewFromClipboard", "New From Clipboard", "", false},
               {"FileNewFromiSight", "New From iSight Camera...", "", false},
               {"FileOpen", "&Open...", "Cmd+O", true},
               {"FileOpenRecent", "Open Recent", "", false},
               {"menuSep", kSep, "", true, 7},
               {"FileClose", "&Close Window", "Cmd+W", false},
               {"FileSave", "&Save", "Cmd+S", false},
               {"FileSaveACopyAs", "Export...", "Cmd+Shift+E", false},
               {"FileSaveStyleAs", "Save Settings as 1-Click Style...\r", "", false},
               {"FileRevertToOriginal", "&Rewind To Original", "Cmd+R", false},
               {"menuSep", kSep, "", true, 19},
               {"FileShareVia", "Share Via", "", false},
               {"menuSep", kSep, "", true, 8},
               {"FileGetInfo", "Get &Info...", "Cmd+I", false},
               {"FileAddToFavorites", "Add To Favorites", "", false},
               {"FileQuickLook", "Quick Look", "Cmd+Y", false},
               {"FileShowOriginal", "Show Original", "", false},
               {"FileShowInFinder", "Show In Finder", "", false},
               {"FileAddToSideBar", "Add To Sidebar", "Cmd+T", false},
               {"menuSep", kSep, "", true, 9},
               {"FileMoveToTrash", "Move To Trash", "Cmd+Backspace", false},
               {"menuSep", kSep, "", true, 10},
               {"FilePageSetup", "Page Setup...", "Cmd+Shift+P", true},
               {"FilePrint", "&Print...", "Cmd+P", false},
               {"menuSep", kSep, "", true, 11},
               {"FileQuit", "&Quit", "Cmd+Q", true, -1, "QuitMenuItem"}});
  // This single built item has AutoEnable off, which is why the Open Recent holder starts out
  // disabled after an update.
  expectItems(*menu("FileOpenRecent"), {{"OpenRecentMenuItem", "Clear Recent Menu", "", false, 0}});
  // The two separators here have names of their own and index -1, so they do not count towards the
  // menuSep array.
  expectItems(*menu("FileShareVia"),
              {{"menuskFileShareElectronicMail", "Electronic Mail", "", false},
               {"ShareViaPlumCard", "Plum Card...", "", false},
               {"menuShareviaemail", "e-mail...", "", false},
               {"UntitledSeparator1", kSep, "", true},
               {"menuskFileShareOnlineService", "Online Service", "", false},
               {"menuskFileShareFacebook", "Facebook...", "", false},
               {"menuskFileShareFlickr", "Flickr...", "", false},
               {"shareViaTwitter", "Twitter...", "", false},
               {"UntitledSeparator0", kSep, "", true},
               {"menuskFileShareDevice", "Other", "", false},
               {"menuskFileShareAddtoiPhoto", "Add to iPhoto", "", false},
               {"ShareAddtoAperture", "Add to Aperture", "", false},
               {"menuskFileShareSetasDesktopPicture", "Set as Desktop Picture", "", false},
               {"FileSharecurrentiChat", "Current iChat Conversation", "", false},
               {"menuShareBluetoothDevice", "Bluetooth...", "", false}});
}

// Separators of both sorts are mixed here: six belong to the menuSep array, with 4, 20, 5, 23, 22
// and 6, and two stand outside it with index -1.
TEST_F(MainMenuBarTest, EditMenu) {
  expectItems(*menu("EditMenu"),
              {{"EditUndo", "&Undo", "Cmd+Z", false},
               {"EditRedo", "Red&o", "Cmd+Shift+Z", false},
               {"menuSep", kSep, "", true, 4},
               {"EditCut", "Cu&t", "Cmd+X", false},
               {"EditCopy", "&Copy", "Cmd+C", false},
               {"EditPaste", "&Paste", "Cmd+V", false},
               {"EditPasteStyle", "Paste Style", "Cmd+Option+V", false},
               {"EditRemove", "&Remove", "", false},
               {"EditClearStyle", "Clear Style", "", false},
               {"EditSelectAll", "Select &All", "Cmd+A", true},
               {"EditSelectNone", "Select &None", "Cmd+Shift+A", true},
               {"menuSep", kSep, "", true, 20},
               {"EditInsertHowThisEffectWasMade", "Insert How This Effect Was Made", "", false},
               {"UntitledSeparator", kSep, "", true},
               {"FileApplyLastStyle", "Use Style From Last PIcture", "Cmd+Shift+R", false},
               {"menuSep", kSep, "", true, 5},
               {"RotateAndFlipRotate90", "Rotate 90\xcb\x99 Clockwise", "", false},
               {"RotateAndFlipRotate180", "Rotate 180\xcb\x99 Clockwise", "", false},
               {"RotateAndFlipRotate270", "Rotate 270\xcb\x99 Clockwise", "", false},
               {"menuSep", kSep, "", true, 23},
               {"EditChangeOrientationTo", "Change Orientation", "", false},
               {"menuSep", kSep, "", true, 22},
               {"RotateAndFlipFlipHorizontally", "Flip Horizontally", "", false},
               {"RotateAndFlipFlipVertially", "Flip Vertically", "", false},
               {"UntitledSeparator3", kSep, "", true},
               {"EditCrop", "Crop", "", false},
               {"menuSep", kSep, "", true, 6},
               {"EditPreferences", "Preferences...", "Cmd+,", true, -1, "PrefsMenuItem"},
               {"EditSpecialCharacters", "Special Characters...", "", true}});
}

// ViewShowColors is expected without a shortcut because this bar has not been updated; the item
// gives itself one later, which the shortcut test counts. In the texts "&&" is Qt's spelling for a
// visible ampersand.
TEST_F(MainMenuBarTest, ViewMenu) {
  expectItems(*menu("ViewMenu"),
              {{"ViewShowColors", "Show Colors", "", true, -1, "ShowColorsMenuItem"},
               {"UntitledSeparator2", kSep, "", true},
               {"ViewBrowseMyDuvida", "Photo Browser", "Cmd+B", false},
               {"menuSep", kSep, "", true, 2},
               {"ViewAsIcons", "As Icons", "Cmd+1", false},
               {"ViewAsList", "As List", "Cmd+2", false},
               {"ViewAsColumns", "As Columns", "Cmd+3", false},
               {"ViewShowHiddenFiles", "Show Hidden Files", "", false},
               {"menuSep", kSep, "", true, 18},
               {"ViewBeforeAfter", "Before && After", "", false},
               {"ViewFullScreen", "Picture Full Screen", "", false},
               {"Viewadvanced", "Advanced Options", "", false},
               {"Viewstyles", "1-Click Styles", "", false},
               {"menuSep", kSep, "", true, 3},
               {"ViewHideToolbar", "Hide Toolbar", "Cmd+Shift+T", false},
               {"ViewCustomizeToolbar", "Customize Toolbar", "", true}});
  // Index 21 belongs to the same bar-wide separator numbering, although this separator lies in a
  // submenu.
  expectItems(*menu("ViewCustomizeToolbar"), {{"ViewIconText", "Icon && Text", "", true},
                                              {"ViewIconOnly", "Icon Only", "", true},
                                              {"ViewTextOnly", "Text Only", "", true},
                                              {"menuSep", kSep, "", true, 21},
                                              {"ViewUseSmallSize", "Use Small Size", "", true}});
}

// Index 0 appears twice, for a menuSep and for WindowMenuItem. That is no clash, since an index
// counts within the items of one name.
TEST_F(MainMenuBarTest, WindowMenu) {
  expectItems(*menu("WindowMenu"), {{"WindowMinimize", "Minimize", "Cmd+M", true},
                                    {"WindowZoom", "Zoom", "", true},
                                    {"menuSep", kSep, "", true, 0},
                                    {"WindowBringAllToFront", "Bring All To Front", "", true},
                                    {"menuSep", kSep, "", true, 1},
                                    {"WindowMenuItem", "WindowItem", "", true, 0}});
}

// The last three rows, with the separator between them, are of the AppleMenuItem kind, while the
// separator just above them is a plain one. "<ApplicationName>" is expected literally in the bar
// as built.
TEST_F(MainMenuBarTest, HelpMenuEndsWithTheApplicationMenusItems) {
  expectItems(
      *menu("HelpMenu"),
      {{"HelpappNameGettingStarted", "Getting Started", "", true},
       {"HelpTipsandTricks", "More Tutorials", "", true},
       {"HelpSupportCheckFAQs", "Frequently Asked Questions", "", true},
       {"HelpSupportAskSalesRelatedQuestion", "Ask A Sales Question...", "", true},
       {"HelpSupportemailSupport", "E-mail Support...", "", true},
       {"UntitledSeparator4", kSep, "", true},
       {"HelpkTellAFriend", "Tell A Friend", "", true},
       {"HelpkReadTheKelvantoBlog", "Kelvanto's Blog", "", true},
       {"HelpkFindUsOnFacebook", "Be a Plumora Duvida fan on Facebook...", "", true},
       {"HelpkJoinTheFlickrGroup", "The Plumora Duvida Flickr Group", "", true},
       {"HelpkFollowUsOnTwiiter", "Tweet about Plumora Duvida...", "", true},
       {"HelpkCheckOutOtherKelvantoProducts", "See other Kelvanto products", "", true},
       {"menuSep", kSep, "", true, 14},
       {"HelpAboutappName", "About <ApplicationName>", "", true, -1, "AppleMenuItem"},
       {"menuSep", kSep, "", true, 15, "AppleMenuItem"},
       {"HelpCheckforUpdates", "Update <ApplicationName>...", "", true, -1, "AppleMenuItem"}});
}

TEST_F(MainMenuBarTest, TheSeparatorArrayHasItsTwentyIndexesOnce) {
  // A multiset keeps repeats, so an index given out twice would show up. File holds 6 of them,
  // Edit 6, View 4 with its submenu, Window 2 and Help 2, which makes 20; the numbers 12, 13, 16
  // and 17 are not used.
  std::multiset<int> indexes;
  for (const MenuItemRef& item : bar->Descendants())
    if (item->Name == "menuSep")
      indexes.insert(item->Index);
  EXPECT_EQ(indexes, (std::multiset<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 14, 15, 18, 19, 20, 21, 22, 23}));
}

TEST_F(MainMenuBarTest, OnlyTheThreeTwitterFlickrAndFacebookItemsHaveIcons) {
  std::set<std::string> withIcons;
  for (const MenuItemRef& item : bar->Descendants())
    if (item->Icon) {
      withIcons.insert(item->Name);
      // An icon can be set and still hold a null image, so both are checked.
      EXPECT_FALSE(item->Icon->image().isNull());
    }
  EXPECT_EQ(withIcons, (std::set<std::string>{"menuskFileShareFacebook", "menuskFileShareFlickr",
                                              "shareViaTwitter"}));
  // Each is loaded once and kept.
  MainMenuBar other;
  EXPECT_EQ(other.Child("shareViaTwitter")->Icon, bar->Child("shareViaTwitter")->Icon);
}

// This bar lives on after the test, so a test that removes or changes items has to build its own;
// otherwise later tests in the same process would see the change.
TEST(MainMenuBarAccessorTest, GivesTheSameBarEveryTime) {
  const std::shared_ptr<MainMenuBar> first = MainMenuBar::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(MainMenuBar::Instance(), first);
  EXPECT_EQ(MainMenuBar::Instance()->Count(), 5);
}

// Every item's Qt face, as the menu bar shows it.
std::vector<MenuItemRef> withFaces(MenuItem& bar) {
  // Has to come before the actions are read: the shortcut test changes an item first and then
  // expects to find the change on its QAction.
  bar.Sync();
  std::vector<MenuItemRef> items;
  // Goes through nested submenus as well. Items that hold a submenu stay in the list; separators
  // alone are left out.
  for (const MenuItemRef& item : bar.Descendants())
    if (item->Text != "-")
      items.push_back(item);
  return items;
}

TEST(MainMenuBarFaceTest, NoTwoItemsShareAShortcutAndNoneIsTheDesktops) {
  MainMenuBar bar;
  // The colours item sets its own shortcut at the first update.
  bar.Child("ViewShowColors")->Event_EnableMenu();
  std::map<QKeySequence, std::string> seen;
  for (const MenuItemRef& item : withFaces(bar)) {
    // Items without a shortcut would otherwise collide with one another on the empty key.
    const QKeySequence key = item->action()->shortcut();
    if (key.isEmpty())
      continue;
    SCOPED_TRACE(item->Name);
    // emplace leaves an existing entry as it is, so on a failure seen[key] still names the item
    // that had the shortcut first.
    EXPECT_TRUE(seen.emplace(key, item->Name).second) << "shared with " << seen[key];
    // This is what "Cmd+Option+T" would turn into, as Cmd becomes Ctrl and Option becomes Alt.
    EXPECT_NE(key, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T));
    // Cmd has to arrive as Ctrl; on Linux the Meta modifier would be the Super key. key[0] is the
    // first key combination of the sequence.
    EXPECT_FALSE(key[0].keyboardModifiers() & Qt::MetaModifier);
    EXPECT_EQ(item->action()->shortcutContext(), Qt::ApplicationShortcut);
  }
  // The tables above hold 28 shortcuts: 12 in File, 10 in Edit, 5 in View and 1 in Window. The
  // colours item adds its own, which makes 29, so a shortcut added to or taken from the bar
  // changes this number.
  EXPECT_EQ(seen.size(), 29u);
  // Samples of the translation from the stored text: a named key, Shift, a punctuation key and
  // Option, so "Cmd+Option+V" has to give Ctrl+Alt+V.
  EXPECT_EQ(bar.Child("FileMoveToTrash")->action()->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  EXPECT_EQ(bar.Child("ViewHideToolbar")->action()->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
  EXPECT_EQ(bar.Child("EditPreferences")->action()->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_Comma));
  EXPECT_EQ(bar.Child("EditPasteStyle")->action()->shortcut(),
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
}

// A QAction starts with a role that lets Qt go by its text, and on macOS Qt may then move items
// such as About, Preferences or Quit to the application menu. NoRole keeps an item in the menu it
// was built in.
TEST(MainMenuBarFaceTest, NoItemGoesToAMenuOfQtsChoosing) {
  MainMenuBar bar;
  for (const MenuItemRef& item : withFaces(bar))
    EXPECT_EQ(item->action()->menuRole(), QAction::NoRole) << item->Name;
  // About, Preferences and Quit stay where they are built.
  QMenu* help = bar.Child("HelpMenu")->menu();
  // Also guards the call of back() below, which must not be made on an empty list.
  ASSERT_GE(help->actions().size(), 3);
  EXPECT_EQ(help->actions().back(), bar.Child("HelpCheckforUpdates")->action());
  EXPECT_TRUE(bar.Child("FileMenu")->menu()->actions().contains(bar.Child("FileQuit")->action()));
  EXPECT_TRUE(
      bar.Child("EditMenu")->menu()->actions().contains(bar.Child("EditPreferences")->action()));
}

// The holders of the Open Recent and Share Via submenus follow their items.
class SubmenuHolderTest : public ::testing::Test {
protected:
  // MenuBar::Update takes no bar, so the one under test has to be installed before a test calls
  // it.
  void SetUp() override { MenuBar::Set(bar); }
  // A test's enabler captures the fixture through this. MenuBar would keep it past the fixture's
  // end, and a later Update would call into a destroyed object, so both settings are cleared here.
  void TearDown() override {
    MenuBar::SetApplicationEnabler(nullptr);
    MenuBar::Set(nullptr);
  }
  std::shared_ptr<MainMenuBar> bar = std::make_shared<MainMenuBar>();
};

TEST_F(SubmenuHolderTest, ShareViaIsEnabledExactlyWhileOneOfItsShownItemsIs) {
  MenuItemRef share = bar->Child("FileShareVia");
  // No enabler is set yet, so the share items, built with AutoEnable off, stay disabled and their
  // holder with them.
  MenuBar::Update();
  EXPECT_FALSE(share->Enabled) << "only headings and separators are enabled";
  // The enabler runs as part of Update. Enabling one of the items is enough for the holder to be
  // enabled, on the item and on its QAction.
  MenuBar::SetApplicationEnabler([this] { bar->Child("menuShareviaemail")->Enabled = true; });
  MenuBar::Update();
  EXPECT_TRUE(share->Enabled);
  EXPECT_TRUE(share->action()->isEnabled());
  // The enabler is still in place and goes on enabling the item, so visibility is all that has
  // changed: a hidden item does not keep the holder enabled.
  bar->Child("menuShareviaemail")->Visible = false;
  MenuBar::Update();
  EXPECT_FALSE(share->Enabled);
}

TEST_F(SubmenuHolderTest, OpenRecentFollowsWhatTheRecentListPutsInIt) {
  MenuItemRef recent = bar->Child("FileOpenRecent");
  MenuBar::Update();
  EXPECT_FALSE(recent->Enabled) << "the built clear item is disabled";
  // Takes out the clear item, the one child the bar was built with, so the appended item alone
  // decides whether the holder is enabled.
  recent->Remove(0);
  MenuItemRef file = MenuItem::Create("RecentFile", "Holiday");
  recent->Append(file);
  MenuBar::Update();
  EXPECT_TRUE(recent->Enabled);
  // Swapping its one child must not turn the holder into a plain item.
  EXPECT_TRUE(recent->IsMenu());
}

} // namespace
