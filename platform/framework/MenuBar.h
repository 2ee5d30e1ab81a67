// The application's menu bar (a tree of MenuItems) and the two services every
// menu item goes through. The updater brings enabling and texts up to date
// before a menu opens and before a shortcut is looked up: every item starts
// as its AutoEnable says, then its own Event_EnableMenu, the application's pass and
// the front window's pass run, and last the holders that follow their items. The router offers a
// chosen item to the item itself, the front window, the controls that registered its name and the
// application, in that order; a handler answering false passes it on.
// GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/MenuItem.h"

class QMenuBar;
class QWidget;
class Window;

namespace MenuBar {

using Handler = std::function<bool(MenuItem& item)>;

// The bar; nil until one is set. Setting nil drops the bar and its faces.
void Set(const MenuItemRef& bar);
MenuItemRef Current();
// The first item of the name anywhere in the bar; nil when none.
MenuItemRef Item(const std::string& name);
// Element index of the item array of that name; nil once it is closed.
MenuItemRef Element(const std::string& name, int index);
// Installs item as one more element of the array of its name: after the
// array's last element, numbered one above the highest present; the first
// element goes at the end of the menu named menuName. False (the item stays
// outside the bar) when neither is found.
bool InstallElement(const MenuItemRef& item, const std::string& menuName);
// The bar's Qt face: a menu bar holding the bar's menus (made on first use); F10
// in its window opens the first menu. A window given it (QMainWindow::setMenuBar)
// owns it; once that window is gone the next call makes another.
QMenuBar* Widget();

void Update();
// True when some handler took the item.
bool Choose(MenuItem& item);

// The application's handler of an item name (replacing an earlier one); an
// empty function removes it.
void SetApplicationHandler(const std::string& name, Handler handler);
// The application's enabling pass, run before the front window's.
void SetApplicationEnabler(std::function<void()> enabler);
// A control's handler of an item name, offered while the control's window is
// in front; it goes with the control.
void SetControlHandler(QWidget* control, const std::string& name, Handler handler);

// The window menus and shortcuts act on: the active Window, else the one last
// activated while it is still shown; nil when none.
Window* FrontWindow();

} // namespace MenuBar
