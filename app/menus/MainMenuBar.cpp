#include "app/menus/MainMenuBar.h"

#include "app/menus/Menus.h"

namespace MainMenuBar {
namespace {

struct Entry {
  const char* name; // "" for a separator
  const char* text;
  const char* shortcut;
};

MenuItemRef menuOf(const char* name, const char* text, std::initializer_list<Entry> entries) {
  MenuItemRef menu = MenuItem::Create(name, text);
  for (const Entry& e : entries) {
    MenuItemRef item = MenuItem::Create(e.name, *e.name ? e.text : "-");
    item->KeyboardShortcut = e.shortcut;
    menu->Append(item);
  }
  return menu;
}

} // namespace

MenuItemRef Create() {
  MenuItemRef bar = MenuItem::Create("MainMenuBar", "");
  MenuItemRef file = menuOf("FileMenu", "File",
                            {{"FileClose", "Close", "Cmd+W"},
                             {"", "", ""},
                             {"FilePageSetup", "Page Setup...", "Cmd+Shift+P"}});
  MenuItemRef recent = MenuItem::Create("FileOpenRecent", Menus::KFileOpenRecent());
  recent->MakeMenu();
  file->Insert(0, recent);
  file->Insert(1, MenuItem::Create("-"));
  MenuItemRef share =
      menuOf("FileShareMenu", "Share Via",
             {{"menuShareviaemail", "e-mail...", ""},
              {"menuShareBluetoothDevice", "Bluetooth...", ""},
              {"menuskFileShareAddtoiPhoto", "Add to iPhoto", ""},
              {"ShareAddtoAperture", "Add to Aperture", ""},
              {"FileSharecurrentiChat", "Current iChat Conversation", ""},
              {"ShareViaPlumCard", "Plum Card...", ""},
              {"menuskFileShareSetasDesktopPicture", "Set as Desktop Picture", ""}});
  file->Append(share);
  file->Append(MenuItem::Create("-"));
  MenuItemRef quit = MenuItem::Create("FileQuit", "Quit");
  quit->KeyboardShortcut = "Cmd+Q";
  file->Append(quit);

  MenuItemRef edit = menuOf("EditMenu", "Edit",
                            {{"EditSpecialCharacters", "Special Characters...", ""},
                             {"", "", ""},
                             {"EditPreferences", "Preferences...", "Cmd+,"}});
  MenuItemRef view =
      menuOf("ViewMenu", "View", {{"ViewHideToolbar", Menus::kViewHideToolBar().c_str(), ""}});
  MenuItemRef separator = MenuItem::Create("UntitledSeparator2", "-");
  view->Append(separator);
  view->Append(MenuItem::Create("ViewBrowseMyDuvida", "Photo Browser"));

  MenuItemRef window = menuOf("WindowMenu", "Window",
                              {{"WindowMinimize", "Minimize", "Cmd+M"},
                               {"WindowZoom", "Zoom", "Cmd+Control+Z"},
                               {"", "", ""},
                               {"WindowBringAllToFront", "Bring All To Front", ""},
                               {"", "", ""}});
  MenuItemRef first = MenuItem::Create("WindowMenuItem", "WindowItem");
  first->Index = 0;
  window->Append(first);

  MenuItemRef help =
      menuOf("HelpMenu", "Help",
             {{"HelpAboutappName", "About <ApplicationName>", ""},
              {"", "", ""},
              {"HelpappNameGettingStarted", "Getting Started", ""},
              {"HelpTipsandTricks", "More Tutorials", ""},
              {"HelpSupportCheckFAQs", "Frequently Asked Questions", ""},
              {"HelpSupportAskSalesRelatedQuestion", "Ask A Sales Question...", ""},
              {"HelpSupportemailSupport", "E-mail Support...", ""},
              {"", "", ""},
              {"HelpkTellAFriend", "Tell A Friend", ""},
              {"HelpkReadTheKelvantoBlog", "Kelvanto's Blog", ""},
              {"HelpkFindUsOnFacebook", "Be a Plumora Duvida fan on Facebook...", ""},
              {"HelpkJoinTheFlickrGroup", "The Plumora Duvida Flickr Group", ""},
              {"HelpkFollowUsOnTwiiter", "Tweet about Plumora Duvida...", ""},
              {"HelpkCheckOutOtherKelvantoProducts", "See other Kelvanto products", ""},
              {"", "", ""},
              {"HelpCheckforUpdates", "Update <ApplicationName>...", ""}});
  for (const MenuItemRef& m : {file, edit, view, window, help})
    bar->Append(m);
  return bar;
}

} // namespace MainMenuBar
