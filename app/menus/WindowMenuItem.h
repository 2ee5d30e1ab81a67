// An element of the item array that ends the Window menu: one per open
// window. Choosing one runs the application's "WindowMenuItem" handler with
// the element's number.
#pragma once

#include "platform/framework/MenuItem.h"

class WindowMenuItem : public MenuItem {
public:
  WindowMenuItem();
  // A new element, installed after the array's last one in the menu bar
  // (numbered one above the highest present); it stays outside the bar when
  // the bar has no Window menu.
  static MenuItemRef Create();
};
