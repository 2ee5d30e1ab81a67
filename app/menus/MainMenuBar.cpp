#include "app/menus/MainMenuBar.h"

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/menus/Menus.h"
#include "app/menus/ResourcePictures.h"
#include "platform/framework/Exceptions.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "uikit/windows/ShowColorsMenuItem.h"

namespace {

enum class Kind { Item, Apple, Prefs, Quit, ShowColors };

// One item of a menu, in build order.
struct Row {
  Row(std::string name, std::string text, std::string shortcut = "", bool autoEnable = false)
      : name(std::move(name)), text(std::move(text)), shortcut(std::move(shortcut)),
        autoEnable(autoEnable) {}
  Row element(int number) const {
    Row r = *this;
    r.index = number;
    return r;
  }
  Row as(Kind k) const {
    Row r = *this;
    r.kind = k;
    return r;
  }
  Row picture(std::string file) const {
    Row r = *this;
    r.icon = std::move(file);
    return r;
  }
  Row in(std::string holder) const {
    Row r = *this;
    r.submenu = std::move(holder);
    return r;
  }

  std::string name;
  std::string text;
  // "" for none; separators and the holders of submenus leave it unset.
  std::string shortcut;
  bool autoEnable;
  // The element number of an item array; -1 for none.
  int index = -1;
  Kind kind = Kind::Item;
  // A picture of the resources' "Icons" folder, loaded once and kept.
  std::string icon;
  // The item of the menu whose submenu holds this one; "" for the menu itself.
  std::string submenu;
};

// A separator that is an element of the "menuSep" array.
Row sep(int index) {
  return Row("menuSep", "-", "", true).element(index);
}

// A separator of a name of its own.
Row named(const std::string& name) {
  return Row(name, "-", "", true);
}

MenuItemRef make(Kind kind) {
  switch (kind) {
  case Kind::Apple:
    return std::make_shared<AppleMenuItem>();
  case Kind::Prefs:
    return std::make_shared<PrefsMenuItem>();
  case Kind::Quit:
    return std::make_shared<QuitMenuItem>();
  case Kind::ShowColors:
    return std::make_shared<ShowColorsMenuItem>();
  case Kind::Item:
    break;
  }
  return std::make_shared<MenuItem>();
}

MenuItemRef build(const Row& row) {
  MenuItemRef item = make(row.kind);
  item->Name = row.name;
  item->AutoEnable = row.autoEnable;
  if (row.index >= 0)
    item->Index = row.index;
  item->Text = row.text;
  item->Visible = true;
  item->KeyboardShortcut = row.shortcut;
  if (!row.icon.empty())
    item->Icon = ResourcePictures::Kept({"Icons", row.icon});
  return item;
}

// Appends the menu to the bar, then its items: each to the menu, or to the
// submenu of the menu's item it names.
void appendMenu(MenuItem& bar, const Row& menuRow, const std::vector<Row>& rows) {
  MenuItemRef menu = build(menuRow);
  menu->MakeMenu();
  bar.Append(menu);
  for (const Row& row : rows) {
    MenuItemRef parent = row.submenu.empty() ? menu : menu->Child(row.submenu);
    if (!parent)
      throw NilObjectException();
    parent->Append(build(row));
  }
}

// The holders of the submenus that no enabling code names: each is enabled
// exactly when one of its items is.
void followItems(MenuItem& menu, const char* holder) {
  if (MenuItemRef item = menu.Child(holder)) {
    item->MakeMenu();
    item->FollowsItems = true;
  }
}

std::shared_ptr<MainMenuBar>& shared() {
  static std::shared_ptr<MainMenuBar> bar;
  return bar;
}

} // namespace

MainMenuBar::MainMenuBar() : MenuItem("MainMenuBar", "") {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
  std::shared_ptr<MainMenuBar>& bar = shared();
  if (!bar) {
    bar = std::make_shared<MainMenuBar>();
    // The items' Qt faces must go before the application does.
    static bool routineAdded = false;
    if (!routineAdded && QCoreApplication::instance()) {
      qAddPostRoutine(&MainMenuBar::Release);
      routineAdded = true;
    }
  }
  return bar;
}

void MainMenuBar::Release() {
  shared().reset();
}

void MainMenuBar::Untitled0() {
  using namespace Menus;
  const std::string share = "FileShareVia";
  appendMenu(
      *this, Row("FileMenu", "&File", "", true),
      {
          Row("FileNewFromClipboard", kFileNewFromClipboard(), "", false),
          Row("FileNewFromiSight", kFileNewFromiSight(), "", false),
          Row("FileOpen", kFileOpen(), "Cmd+O", true),
          Row("FileOpenRecent", KFileOpenRecent(), "", false),
          Row("OpenRecentMenuItem", kOpenRecentClearRecentMenu(), "", false)
              .element(0)
              .in("FileOpenRecent"),
          sep(7),
          Row("FileClose", kFileClose(), "Cmd+W", false),
          Row("FileSave", kFileSave(), "Cmd+S", false),
          Row("FileSaveACopyAs", kFileSaveCopyAs(), "Cmd+Shift+E", false),
          Row("FileSaveStyleAs", kFileSaveStyleAs(), "", false),
          Row("FileRevertToOriginal", kFileRestoreToOriginal(), "Cmd+R", false),
          sep(19),
          Row(share, kFileShare(), "", false),
          Row("menuskFileShareElectronicMail", "Electronic Mail", "", false).in(share),
          Row("ShareViaPlumCard", kShareViaPlumCard(), "", false).in(share),
          Row("menuShareviaemail", kShareViaEmail(), "", false).in(share),
          named("UntitledSeparator1").in(share),
          Row("menuskFileShareOnlineService", "Online Service", "", false).in(share),
          Row("menuskFileShareFacebook", "Facebook...", "", false)
              .picture("facebook.png")
              .in(share),
          Row("menuskFileShareFlickr", "Flickr...", "", false).picture("flickr.png").in(share),
          Row("shareViaTwitter", "Twitter...", "", false).picture("twitterSmallIcon.png").in(share),
          named("UntitledSeparator0").in(share),
          Row("menuskFileShareDevice", "Other", "", false).in(share),
          Row("menuskFileShareAddtoiPhoto", "Add to iPhoto", "", false).in(share),
          Row("ShareAddtoAperture", "Add to Aperture", "", false).in(share),
          Row("menuskFileShareSetasDesktopPicture", "Set as Desktop Picture", "", false).in(share),
          Row("FileSharecurrentiChat", kShareCurrentiChat(), "", false).in(share),
          Row("menuShareBluetoothDevice", "Bluetooth...", "", false).in(share),
          sep(8),
          Row("FileGetInfo", kFileGetInfo(), "Cmd+I", false),
          Row("FileAddToFavorites", kFileAddToFavorites(), "", false),
          Row("FileQuickLook", kQuickLook(), "Cmd+Y", false),
          Row("FileShowOriginal", kFileShowOriginal(), "", false),
          Row("FileShowInFinder", kFileShowInFinder(), "", false),
          Row("FileAddToSideBar", kAddToSidebar(), "Cmd+T", false),
          sep(9),
          // A focused text field takes Ctrl+Backspace first, as delete-word.
          Row("FileMoveToTrash", kFileMoveToTrash(), "Cmd+Backspace", false),
          sep(10),
          Row("FilePageSetup", kFilePageSetup(), "Cmd+Shift+P", true),
          Row("FilePrint", kFilePrint(), "Cmd+P", false),
          sep(11),
          Row("FileQuit", kFileQuit(), "Cmd+Q", true).as(Kind::Quit),
      });
  MenuItemRef file = Child("FileMenu");
  followItems(*file, "FileOpenRecent");
  followItems(*file, "FileShareVia");
}

void MainMenuBar::Untitled1() {
  using namespace Menus;
  appendMenu(
      *this, Row("EditMenu", "&Edit", "", true),
      {
          Row("EditUndo", kEditUndo(), "Cmd+Z", false),
          Row("EditRedo", kEditRedo(), "Cmd+Shift+Z", false),
          sep(4),
          Row("EditCut", kEditCut(), "Cmd+X", false),
          Row("EditCopy", kEditCopy(), "Cmd+C", false),
          Row("EditPaste", kEditPaste(), "Cmd+V", false),
          Row("EditPasteStyle", kEditPasteStyle(), "Cmd+Option+V", false),
          Row("EditRemove", kEditClear(), "", false),
          Row("EditClearStyle", kEditClearStyle(), "", false),
          Row("EditSelectAll", kEditSelectAll(), "Cmd+A", true),
          Row("EditSelectNone", kEditSelectNone(), "Cmd+Shift+A", true),
          sep(20),
          Row("EditInsertHowThisEffectWasMade", "Insert How This Effect Was Made", "", false),
          named("UntitledSeparator"),
          Row("FileApplyLastStyle", kFileApplyLastStyle(), "Cmd+Shift+R", false),
          sep(5),
          Row("RotateAndFlipRotate90", kRotateAndFlipRotate90(), "", false),
          Row("RotateAndFlipRotate180", kRotateAndFlipRotate180(), "", false),
          Row("RotateAndFlipRotate270", kRotateAndFlipRotate270(), "", false),
          sep(23),
          Row("EditChangeOrientationTo", kEditChangeOrientation(), "", false),
          sep(22),
          Row("RotateAndFlipFlipHorizontally", kRotateAndFlipFlipHorizontally(), "", false),
          Row("RotateAndFlipFlipVertially", kRotateAndFlipFlipVertically(), "", false),
          named("UntitledSeparator3"),
          Row("EditCrop", kEditCrop(), "", false),
          sep(6),
          Row("EditPreferences", kEditPreferences(), "Cmd+,", true).as(Kind::Prefs),
          Row("EditSpecialCharacters", "Special Characters...", "", true),
      });
}

void MainMenuBar::Untitled2() {
  using namespace Menus;
  const std::string toolbar = "ViewCustomizeToolbar";
  appendMenu(*this, Row("ViewMenu", "&View", "", true),
             {
                 Row("ViewShowColors", "Show Colors", "", true).as(Kind::ShowColors),
                 named("UntitledSeparator2"),
                 Row("ViewBrowseMyDuvida", kViewBrowseMyDuvida(), "Cmd+B", false),
                 sep(2),
                 Row("ViewAsIcons", kViewAsIcons(), "Cmd+1", false),
                 Row("ViewAsList", kViewAsList(), "Cmd+2", false),
                 Row("ViewAsColumns", kViewAsColumns(), "Cmd+3", false),
                 Row("ViewShowHiddenFiles", kViewShowHiddenFiles(), "", false),
                 sep(18),
                 Row("ViewBeforeAfter", kViewBeforeAndAfter(), "", false),
                 Row("ViewFullScreen", kViewFullScreenPicture(), "", false),
                 Row("Viewadvanced", kViewAdvancedOptions(), "", false),
                 Row("Viewstyles", RuzUvozoRididiStorage::kOneClickNameMultiple(), "", false),
                 sep(3),
                 // Ctrl+Alt+T opens a terminal on the common desktops.
                 Row("ViewHideToolbar", kViewHideToolBar(), "Cmd+Shift+T", false),
                 Row(toolbar, kViewCustomizeToolbar(), "", true),
                 Row("ViewIconText", kViewToolbarIconText(), "", true).in(toolbar),
                 Row("ViewIconOnly", kViewToolbarIconOnly(), "", true).in(toolbar),
                 Row("ViewTextOnly", kViewToolbarTextOnly(), "", true).in(toolbar),
                 sep(21).in(toolbar),
                 Row("ViewUseSmallSize", kViewToolbarUseSmallSize(), "", true).in(toolbar),
             });
}

void MainMenuBar::Untitled3() {
  using namespace Menus;
  appendMenu(*this, Row("WindowMenu", "Window", "", true),
             {
                 Row("WindowMinimize", kWindowMinimize(), "Cmd+M", true),
                 // Super combinations belong to the window manager.
                 Row("WindowZoom", kWindowZoom(), "", true),
                 sep(0),
                 Row("WindowBringAllToFront", kWindowBringAllToFront(), "", true),
                 sep(1),
                 Row("WindowMenuItem", "WindowItem", "", true).element(0),
             });
}

void MainMenuBar::Untitled4() {
  using namespace Menus;
  // No application menu here: About, its separator and Update end the Help menu.
  appendMenu(*this, Row("HelpMenu", "&Help", "", true),
             {
                 Row("HelpappNameGettingStarted", kHelpappNameGettingStarted(), "", true),
                 Row("HelpTipsandTricks", kHelpTipsandTricks(), "", true),
                 Row("HelpSupportCheckFAQs", kHelpCheckFAQS(), "", true),
                 Row("HelpSupportAskSalesRelatedQuestion", kHelpSalesRelated(), "", true),
                 Row("HelpSupportemailSupport", kHelpeMailSupport(), "", true),
                 named("UntitledSeparator4"),
                 Row("HelpkTellAFriend", kCommunityTellAFriend(), "", true),
                 Row("HelpkReadTheKelvantoBlog", kCommunityReadKelvantoBlog(), "", true),
                 Row("HelpkFindUsOnFacebook", kCommunityFacebook(), "", true),
                 Row("HelpkJoinTheFlickrGroup", kCommunityFlickr(), "", true),
                 Row("HelpkFollowUsOnTwiiter", kCommunityTwitter(), "", true),
                 Row("HelpkCheckOutOtherKelvantoProducts", kCommunityOtherProducts(), "", true),
                 sep(14),
                 Row("HelpAboutappName", kHelpAboutappName(), "", true).as(Kind::Apple),
                 sep(15).as(Kind::Apple),
                 Row("HelpCheckforUpdates", kHelpCheckForUpdate(), "", true).as(Kind::Apple),
             });
}
