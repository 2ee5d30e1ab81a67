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
  // Free text the owner files with the entry.
  std::string Tag;

  void Append(const MenuItemRef& child);
  int Count() const { return static_cast<int>(children_.size()); }
  // 0-based; nil outside 0..Count-1.
  MenuItemRef Item(int index) const;
  // Checks the child at index and unchecks every other; an index outside the
  // children leaves them all unchecked.
  void CheckOnly(int index);

  // Shows the child entries at the screen point and waits; nil when the menu
  // was dismissed.
  MenuItemRef PopUp(int x, int y);
  // Replaces the pop-up (tests answer for the user); an empty function restores it.
  using PopUpHandler = std::function<MenuItemRef(MenuItem& menu, int x, int y)>;
  static void SetPopUpHandlerForTesting(PopUpHandler handler);

private:
  std::vector<MenuItemRef> children_;
};
