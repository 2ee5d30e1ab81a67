// The icon view in which the border selector lists the borders: the photo
// browser's control once the program installs its maker, a plain icon list
// of our own until then (and in tests). Owned by the selector; GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "borders/BorderModuleItem.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

class QWidget;
class IBorderBrowser;
using IBorderBrowserPtr = std::unique_ptr<IBorderBrowser>;

class IBorderBrowser {
public:
  // One listed border: its name, the picture shown, the border and whether it starts selected.
  struct Entry {
    std::string Name;
    PictureRef image;
    BorderModuleItemRef item;
    bool Selected = false;
  };

  virtual ~IBorderBrowser() = default;

  // The control itself, a child of the widget it was made for.
  virtual QWidget* Widget() = 0;
  // 0 the icon view; the icons' size; one selection or many; the focus ring;
  // the icon grid centred rather than 14 pixels from the left.
  virtual void Mode(int32_t mode) = 0;
  virtual void IconSize(int32_t size) = 0;
  virtual void AllowMultiSelect(bool allow) = 0;
  virtual void UseFocusRing(bool use) = 0;
  virtual void hAlignColumns(bool centred) = 0;

  virtual void RemoveAllItems() = 0;
  virtual void AddItem(const Entry& entry) = 0;
  // Repaints the current view.
  virtual void Update() = 0;
  // Selects every item named name (containing it, with partial), deselects
  // the others and scrolls the first into view.
  virtual void HighLightItem(const std::string& name, bool partial) = 0;
  virtual int32_t SelectedCount() = 0;
  // The border of the index-th selected item (from 0); nil outside.
  virtual BorderModuleItemRef SelectedItem(int32_t index) = 0;

  // Events to the owner. The selection changed (also by the control's own
  // code); a contextual click at (x, y), which leaves the selection as it is:
  // true when the owner filled base and the menu is to show; the item chosen
  // from that menu.
  std::function<void()> SelectionChanged;
  std::function<bool(const MenuItemRef& base, int x, int y)> ConstructContextualMenu;
  std::function<bool(const MenuItemRef& chosen)> ContextualMenuAction;

  // Makes the control for parent; the installed maker's, or the plain icon list.
  using Maker = std::function<IBorderBrowserPtr(QWidget* parent)>;
  static IBorderBrowserPtr Make(QWidget* parent);
  // Nil brings back the plain icon list.
  static void SetMaker(Maker maker);
};
