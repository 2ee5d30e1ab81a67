// The framework's MenuItem: a text, a check mark and child entries. A menu
// pops up at a screen point and answers the entry the user chose.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"

class MenuItem;
using MenuItemRef = std::shared_ptr<MenuItem>;

class MenuItem : public Object {
public:
  explicit MenuItem(std::string text = "") : Text(std::move(text)) {}
  static MenuItemRef Create(const std::string& text) { return std::make_shared<MenuItem>(text); }

  std::string Text;
  bool Checked = false;
  bool Enabled = true;
  // The key that chooses the entry, in portable text ("Ctrl+Shift+C"); empty for none.
  std::string KeyboardShortcut;
  // Whether the menu bar enables the entry by itself before the menu opens.
  bool AutoEnable = true;
  // Free text the owner files with the entry.
  std::string Tag;

  void Append(const MenuItemRef& child);
  int Count() const { return static_cast<int>(children_.size()); }
  // 0-based; nil outside 0..Count-1.
  MenuItemRef Item(int index) const;
  // Checks the child at index and unchecks every other; an index outside the
  // children leaves them all unchecked.
  void CheckOnly(int index);

  // Shows the child entries at the screen point through the MenuPresenter and
  // waits; nil when the menu was dismissed.
  MenuItemRef PopUp(int x, int y);

  // The entry's events: brought up to date before its menu opens; chosen
  // (true when handled).
  virtual void Event_EnableMenu() {}
  virtual bool Event_Action() { return false; }

private:
  std::vector<MenuItemRef> children_;
};
