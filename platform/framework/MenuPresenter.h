// Shows pop-up menus: a MenuItem's children at a screen point, answering the
// child the user chose. Tests put a fake in its place that answers for the user.
#pragma once

#include <functional>

#include "platform/framework/MenuItem.h"

class MenuPresenter {
public:
  // Waits until the menu closes; nil when it was dismissed.
  static MenuItemRef PopUp(MenuItem& menu, int x, int y);
};

// Hands every menu to fake instead of showing it (tests); an empty function restores it.
void SetMenuPresenterFakeForTesting(std::function<MenuItemRef(MenuItem& menu, int x, int y)> fake);
