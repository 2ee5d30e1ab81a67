// An entry of the Open Recent submenu: a recent file, opened through the main
// window when chosen, or the last entry, which empties the list. Its enabling
// is its own, set when the submenu is rebuilt and kept by every menu update.
// GUI thread only.
#pragma once

#include <string>

#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"

class recentMenuItem : public MenuItem {
public:
  recentMenuItem();

  // The file's absolute path; empty on the clear item.
  std::string Path;
  bool ClearItem = false;

  PD_LOCALIZED(kCannotOpen, "recentMenuItem.kCannotOpen",
               "Plumora Duvida cannot open the file \"<filename>\" as it can no longer be found.");

  // Enabled or not from now on: every menu update keeps it so.
  void Enable(bool enabled) { Enabled = AutoEnable = enabled; }

  // Never claims the choice as fully handled.
  bool Event_Action() override;
  void Event_EnableMenu() override;
};
