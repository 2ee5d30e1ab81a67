/*
 * Gives a Window menu element its array name and starting state, then hands it to the menu bar.
 */
#include "app/menus/WindowMenuItem.h"

#include "platform/framework/MenuBar.h"

WindowMenuItem::WindowMenuItem() : MenuItem("WindowMenuItem", "WindowItem") {
  AutoEnable = true;
  Visible = true;
}

MenuItemRef WindowMenuItem::Create() {
  auto item = std::make_shared<WindowMenuItem>();
  MenuBar::InstallElement(item, "WindowMenu");
  return item;
}
