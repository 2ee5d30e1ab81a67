// The View menu's entry that shows and hides the shared colour panel: it
// reads "Show Colors" or "Hide Colors" in AppKit's own wording.
#pragma once

#include <string>

#include "platform/framework/MenuItem.h"

class ShowColorsMenuItem : public MenuItem {
public:
  ShowColorsMenuItem() : MenuItem("Show Colors") {}

  // The text after the panel's state; enabled while the panel shows; the
  // shortcut Ctrl+Shift+C; automatic enabling off.
  void Event_EnableMenu() override;
  // Closes a shown panel; shows a hidden one in red 1, green 0.5, blue 0,
  // alpha 0.75. Answers false.
  bool Event_Action() override;

private:
  static std::string LocalizedMenuText(const std::string& key, const std::string& fallback);
};
