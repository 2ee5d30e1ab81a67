/*
 * Opens a recent file or empties the list when an entry is chosen, and keeps the clear entry's
 * caption current at menu updates.
 */
#include "app/recentMenuItem.h"

#include "app/App.h"
#include "app/menus/Menus.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Text.h"

recentMenuItem::recentMenuItem() : MenuItem("OpenRecentMenuItem", "") {
  AutoEnable = false;
}

bool recentMenuItem::Event_Action() {
  if (ClearItem) {
    App::Instance().ClearRecentMenu();
    return false;
  }
  FolderItemRef file = FolderItem::FromPath(Path);
  if (!file || !file->path().is_absolute() || !file->Exists()) {
    // The caption doubles ampersands for the menu; the alert shows the name.
    MsgBox(ReplaceAll(kCannotOpen(), "<filename>", ReplaceAllB(Text, "&&", "&")));
    return false;
  }
  App& app = App::Instance();
  // The lambda holds its own reference to file and nothing of this item, so the opening does not
  // depend on the entry still existing.
  app.TakeTurn([&app, file] { app.MainWindow().OpenImage(file, nullptr, ""); });
  return false;
}

void recentMenuItem::Event_EnableMenu() {
  if (ClearItem && !TextEquals(Text, Menus::kOpenRecentClearRecentMenu()))
    Text = Menus::kOpenRecentClearRecentMenu();
}
