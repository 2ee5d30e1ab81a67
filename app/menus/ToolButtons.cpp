/*
 * Builds the toolbar's items and finds them again by name. The factories pass a name, texts and a
 * picture to one helper, and those with a drop-down then fill its menu from the shared menu bar,
 * so a command chosen there is the very item the bar holds. Names made by identifier() are what
 * itemViaIdentifier later compares, so both sides must build them alike. The application shell has
 * to be in place before a button is made, since names, separators and some captions come from it.
 */
#include "app/menus/ToolButtons.h"

#include <initializer_list>

#include "app/menus/IApplicationShell.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/Menus.h"
#include "app/menus/ResourcePictures.h"
#include "imagefiles/iconObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace ToolButtons {

namespace {

using Styles = ToolButton::Styles;

// With the application identifier "com.example.app", the name "copy" becomes
// "com.example.app.copy". Lookups need this full form.
std::string identifier(const std::string& name) {
  return IApplicationShell::Current().ApplicationIdentifier() + "." + name;
}

// An icon of the resources' "Icons" folder, opened anew.
PictureRef icon(const std::string& file) {
  return ResourcePictures::Open({"Icons", file});
}

// A picture of the resources folder itself, opened once and kept.
PictureRef kept(const std::string& file) {
  return ResourcePictures::Kept({file});
}

// The system's icon of a creator and type code at 32 by 32 pixels.
PictureRef systemIcon(const std::string& creator, const std::string& type) {
  iconObjectRef store = iconObject::Create();
  store->SetImageFromIcon(creator, type);
  return store->BestIcon(32);
}

// The defaults give an enabled push button. Items created with enabled false stay grey until
// something such as ChangeButtonEnabled turns them on.
Item button(const std::string& name, const std::string& caption, const std::string& helpTag,
            const PictureRef& picture, bool enabled = true, Styles style = Styles::PushButton) {
  auto item = std::make_unique<ToolButton>();
  item->Name(name);
  item->Caption(caption);
  item->Icon(picture);
  item->HelpTag(helpTag);
  item->Enabled(enabled);
  item->Style(style);
  return item;
}

// The menu bar's own item of that name, not a copy.
MenuItemRef barItem(const std::string& name) {
  // Instance builds the bar if there is none yet. A name the bar does not have raises here, so a
  // menu is never given a nil item, but the factory that asked for it fails as a whole.
  MenuItemRef item = MainMenuBar::Instance()->Child(name);
  if (!item)
    throw NilObjectException();
  return item;
}

MenuItemRef separator() {
  return IApplicationShell::Current().createMenuItem("-", "", nullptr, false, true);
}

// A new menu of the bar's items; "-" makes a separator of its own.
void giveMenu(ToolButton& item, std::initializer_list<const char*> entries) {
  auto menu = std::make_shared<ToolButtonMenu>();
  // The entry becomes a std::string so that "-" is compared by its characters; comparing two const
  // char* would compare addresses.
  for (const char* entry : entries)
    menu->Append(std::string(entry) == "-" ? separator() : barItem(entry));
  // Set last: if an entry raises, the button keeps the menu it had.
  item.DropDownMenu(menu);
}

Item spacer(Styles style) {
  auto item = std::make_unique<ToolButton>();
  item->Style(style);
  return item;
}

} // namespace

Item Browser() {
  return button(identifier("backToBrowser"), browserCaption(), browserHelpTag(),
                icon("BacktoBrowser.png"));
}

// Starts disabled, as do Info, QuickLook, FavoritesAdd and Undo.
Item Editor() {
  return button(identifier("openInEditor"), editorCaption(), editorHelpTag(),
                icon("toolbarEdit.png"), false);
}

Item Copy() {
  Item item = button(identifier("copy"), copyCaption(), copyHelpTag(), kept("tb_copy.png"), true,
                     Styles::DropDown);
  giveMenu(*item, {"EditCopy", "-", "EditPaste", "EditPasteStyle"});
  return item;
}

Item Save() {
  Item item = button(identifier("save"), saveCaption(), saveHelpTag(), systemIcon("macs", "flpy"),
                     true, Styles::DropDown);
  giveMenu(*item, {"FileSave", "FileSaveACopyAs"});
  return item;
}

// Here the menu is made from one bar item, "FileShareVia", instead of a list of entries, so
// giveMenu is not used.
Item Share() {
  Item item = button(identifier("Share"), Menus::kFileShare(), shareHelpTag(),
                     kept("shareIcon64x64.png"), true, Styles::SeparateDropDown);
  item->DropDownMenu(std::make_shared<ToolButtonMenu>(barItem("FileShareVia")));
  return item;
}

Item Rewind() {
  return button(identifier("Rewind"), Menus::kFileRestoreToOriginal(),
                Menus::kFileRestoreToOriginalBalloonHelp(), icon("Rewind.png"));
}

Item Info() {
  return button(identifier("getInfo"), infoCaption(), infoHelpTag(), icon("info.png"), false);
}

Item QuickLook() {
  return button(identifier("QuickLook"), quickLookCaption(), quickLookHelpTag(),
                icon("QuickLook.png"), false);
}

Item FavoritesAdd() {
  return button(identifier("favoritesAdd"), favoritesAddCaption(), favoritesAddHelptag(),
                systemIcon("macs", "tfav"), false);
}

Item Crop() {
  return button(identifier("crop"), cropCaption(), cropHelpTag(), icon("Crop.png"));
}

// Each entry must be spelled as the bar names the item, or barItem raises and no button is
// returned. The two "-" entries become two separate separator items.
Item Rotate() {
  Item item = button(identifier("rotate"), rotateCaption(), rotateHelpTag(), icon("Rotate.png"),
                     true, Styles::DropDown);
  giveMenu(*item, {"RotateAndFlipRotate90", "RotateAndFlipRotate180", "RotateAndFlipRotate270", "-",
                   "EditChangeOrientationTo", "-", "RotateAndFlipFlipHorizontally",
                   "RotateAndFlipFlipVertially"});
  return item;
}

Item Undo() {
  return button(identifier("undo"), Menus::kEditUndo(), kundoHelpTag(), icon("Undo.png"), false);
}

Item PageSetup() {
  return button(identifier("PageSetup"), PageSetupCaption(), PageSetupHelpTag(),
                icon("PageSetUp.png"));
}

Item Options() {
  return button(identifier("Options"), OptionsCaption(), OptionsHelpTag(), icon("Advanced.png"));
}

Item ClosePrintLayout() {
  return button(identifier("ClosePrintLayout"), Menus::kFileClosePrintLayouts(),
                Menus::kFileClosePrintLayouts(), icon("ClosePrinter.png"));
}

// The name ends in "Print", not in the factory's name; look the item up by that.
Item PrintLayouts() {
  return button(identifier("Print"), PrintLayoutsCaption(), printHelpTag(),
                icon("IconToolBarPrint.png"));
}

// This name goes in bare, without the application identifier, and so does "TempHolder"; a lookup
// through the prefixed form would miss them.
Item Kelvanto() {
  Item item = button("kelvantoButton", IApplicationShell::Current().ApplicationPublisherName(), "",
                     icon("Kelvanto Dude.png"), true, Styles::DropDown);
  AddCommunityMenu(*item);
  return item;
}

// A new picture of 32 by 32 pixels, the size systemIcon asks for, stands in for an icon file.
Item TempHolder() {
  return button("TempHolder", IApplicationShell::Current().ApplicationPublisherName(), "",
                Picture::Create(32, 32, 24));
}

Item Space() {
  return spacer(Styles::Space);
}

Item FlexibleSpace() {
  return spacer(Styles::FlexibleSpace);
}

Item Seperator() {
  return spacer(Styles::Separator);
}

// Spaces and separators are ToolButtons too, so they are compared like the rest; toolbar items of
// another class give nil in the cast and are skipped. A nil toolbar raises, whereas an unknown
// name only returns nil.
ToolButton* itemViaIdentifier(Toolbar* toolbar, const std::string& identifier) {
  if (!toolbar)
    throw NilObjectException();
  for (int i = 0; i < toolbar->Count(); ++i)
    if (auto* item = qobject_cast<ToolButton*>(toolbar->Item(i)))
      if (TextEquals(item->Name(), identifier))
        return item;
  return nullptr;
}

// An unknown name is ignored, so callers need not know which buttons the toolbar currently shows;
// a nil toolbar still raises.
void ChangeButtonEnabled(Toolbar* toolbar, const std::string& identifier, bool enabled) {
  if (ToolButton* item = itemViaIdentifier(toolbar, identifier))
    item->Enabled(enabled);
}

// Inside this function the parameter hides the helper of the same name. The entries keep this
// order in the menu.
void AddCommunityMenu(ToolButton& button) {
  giveMenu(button, {"HelpkTellAFriend", "HelpkReadTheKelvantoBlog", "HelpkFindUsOnFacebook",
                    "HelpkJoinTheFlickrGroup", "HelpkFollowUsOnTwiiter",
                    "HelpkCheckOutOtherKelvantoProducts"});
}

} // namespace ToolButtons
