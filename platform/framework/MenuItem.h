// The framework's MenuItem: a named entry with a text, a check mark, its
// enabling and child entries; the menu bar is a tree of them (MenuBar.h). A
// menu pops up at a screen point and answers the entry the user chose.
// Items are made on any thread; their Qt faces only on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

class MenuItem;
using MenuItemRef = std::shared_ptr<MenuItem>;

class QAction;
class QMenu;
class Picture;

class MenuItem : public Object, public std::enable_shared_from_this<MenuItem> {
public:
  explicit MenuItem(std::string text = "");
  MenuItem(std::string name, std::string text);
  ~MenuItem() override;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  static MenuItemRef Create(const std::string& text) { return std::make_shared<MenuItem>(text); }
  static MenuItemRef Create(const std::string& name, const std::string& text) {
    return std::make_shared<MenuItem>(name, text);
  }

  // The item name handlers are bound by; "" for an unnamed entry.
  std::string Name;
  // "-" makes a separator.
  std::string Text;
  bool Checked = false;
  bool Enabled = true;
  // Enabled at the start of every menu update; off: disabled until a pass enables it.
  bool AutoEnable = true;
  bool Visible = true;
  // A submenu's holder that follows its items: at the end of every menu
  // update it is enabled exactly when one of its shown items is.
  bool FollowsItems = false;
  // The framework's text: "Cmd+M", "Cmd+Control+Z" (the Mac Control key),
  // "shift-command-C", "Ctrl+Shift+C"; "" for none.
  std::string KeyboardShortcut;
  // Whatever the owner files with the entry.
  Variant Tag;
  // Shown before the text; nil for none.
  std::shared_ptr<Picture> Icon;
  // The element number in its item array (items of one name that keep their
  // numbers when others go); -1 for an item of no array.
  int Index = -1;

  void Append(const MenuItemRef& child);
  // Before position index (0-based); an index past the end appends.
  void Insert(int index, const MenuItemRef& child);
  // Takes the child at index out; nothing outside the children.
  void Remove(int index);
  int Count() const { return static_cast<int>(children_.size()); }
  // 0-based; nil outside 0..Count-1.
  MenuItemRef Item(int index) const;
  // The first item of the name at any depth below this one; nil when none.
  MenuItemRef Child(const std::string& name) const;
  // Every item at any depth below this one, depth first.
  std::vector<MenuItemRef> Descendants() const;
  // The menu that holds the item; nil at the top.
  MenuItem* Parent() const { return parent_; }
  // Takes the item out of the menu that holds it.
  void Close();
  // Checks the child at index and unchecks every other; an index outside the
  // children leaves them all unchecked.
  void CheckOnly(int index);

  // The item's own events: Event_Action answers true when it handled the choice
  // (the menu router then stops); Event_EnableMenu runs at every menu update.
  virtual bool Event_Action() { return false; }
  virtual void Event_EnableMenu() {}

  // Shows the child entries at the screen point through the MenuPresenter and
  // waits; nil when the menu was dismissed.
  MenuItemRef PopUp(int x, int y);

  // The Qt face, made on first use (GUI thread): an item with children, or
  // one made a menu, is a QMenu whose menuAction() is the item's action. A
  // shortcut acts in every window of the program (Qt::ApplicationShortcut);
  // the shown text drops a trailing carriage return; no item moves to a
  // menu of Qt's own choosing (QAction::NoRole).
  QAction* action();
  QMenu* menu();
  bool IsMenu() const { return isMenu_ || !children_.empty(); }
  void MakeMenu() { isMenu_ = true; }
  // Brings the faces of this item and everything below it in line with the fields.
  void Sync();

private:
  void syncFace();
  std::vector<MenuItemRef> children_;
  MenuItem* parent_ = nullptr;
  bool isMenu_ = false;
  bool childrenChanged_ = true;
  std::unique_ptr<QAction> action_;
  std::unique_ptr<QMenu> menu_;
  // The picture the face shows, so that an unchanged icon is not set again.
  std::shared_ptr<Picture> faceIcon_;
  QAction* faceIconOn_ = nullptr;
};

// The kinds that Mac OS X moves into the application menu: the About and
// update items, the preferences item and the quit item. This desktop has no
// application menu, so each stays where it is appended.
class AppleMenuItem : public MenuItem {
public:
  using MenuItem::MenuItem;
};

class PrefsMenuItem : public MenuItem {
public:
  using MenuItem::MenuItem;
};

class QuitMenuItem : public MenuItem {
public:
  using MenuItem::MenuItem;
};
