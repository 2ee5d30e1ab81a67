// The framework's ToolButton, one item of a Toolbar: a push or toggle button,
// a drop-down (a click presents its menu), a separate drop-down (an arrow of
// its own presents the menu), a separator, or a fixed or flexible space.
// The item is the QAction the toolbar shows. GUI thread only.
#pragma once

#include <QWidgetAction>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/MenuItem.h"
#include "platform/framework/Picture.h"

class QMenu;

// The menu of a drop-down. Its entries are the menu items themselves, not
// copies: an item of the menu bar listed here shows, enables and acts as it
// does there (a MenuItem keeps its one parent, so this menu only lists it).
// Before the menu opens the menu bar's update pass runs.
class ToolButtonMenu {
public:
  // A menu of its own, empty.
  ToolButtonMenu();
  // The whole menu that item holds (a submenu of the menu bar), shown as it
  // is there: what the bar adds, hides or removes shows here too.
  explicit ToolButtonMenu(MenuItemRef menu);
  ~ToolButtonMenu();
  ToolButtonMenu(const ToolButtonMenu&) = delete;
  ToolButtonMenu& operator=(const ToolButtonMenu&) = delete;

  // Appends an entry to a menu of its own; nothing for a shared menu.
  void Append(const MenuItemRef& entry);
  int Count() const;
  // 0-based; nil outside 0..Count-1.
  MenuItemRef Item(int index) const;
  // The shared menu item; nil for a menu of its own.
  MenuItemRef Shared() const { return shared_; }

  // The Qt face (made on first use).
  QMenu* menu();

private:
  void aboutToShow();
  MenuItemRef shared_;
  std::vector<MenuItemRef> entries_;
  std::unique_ptr<QMenu> menu_;
  QMetaObject::Connection sharedConnection_;
};
using ToolButtonMenuRef = std::shared_ptr<ToolButtonMenu>;

class ToolButton : public QWidgetAction {
  Q_OBJECT
public:
  enum class Styles : int32_t {
    PushButton,
    ToggleButton,
    DropDown,
    SeparateDropDown,
    Separator,
    Space,
    FlexibleSpace,
  };

  explicit ToolButton(Styles style = Styles::PushButton);
  ~ToolButton() override;

  // The identifier the toolbar's users find the item by; "" for none.
  std::string Name() const { return name_; }
  void Name(const std::string& name);
  // The text under the icon: a single "&" marks a mnemonic and is not shown,
  // "&&" shows one "&"; the button itself has no mnemonic.
  std::string Caption() const { return caption_; }
  void Caption(const std::string& text);
  // The tooltip.
  std::string HelpTag() const { return helpTag_; }
  void HelpTag(const std::string& text);
  PictureRef Icon() const { return icon_; }
  void Icon(const PictureRef& picture);
  bool Enabled() const { return isEnabled(); }
  void Enabled(bool on) { setEnabled(on); }
  // A toggle button's state.
  bool Pushed() const { return isChecked(); }
  void Pushed(bool on) { setChecked(on); }
  // Push and toggle buttons may switch between the two while shown; the other
  // styles are set before the item joins a toolbar.
  Styles Style() const { return style_; }
  void Style(Styles style);
  // A drop-down's menu; nil for none.
  ToolButtonMenuRef DropDownMenu() const { return menu_; }
  void DropDownMenu(ToolButtonMenuRef menu);

  // The text the button shows for a caption: mnemonic marks resolved.
  static std::string ShownText(const std::string& caption);

protected:
  QWidget* createWidget(QWidget* parent) override;

private:
  std::string name_;
  std::string caption_;
  std::string helpTag_;
  PictureRef icon_;
  Styles style_;
  ToolButtonMenuRef menu_;
};
