// The application's one menu bar: File, Edit, View, Window and Help, built in
// code on first use. The bar carries out no command: windows and the
// application bind handlers by item name (MenuBar.h), enabling code finds
// items by name, and two item kinds handle themselves. GUI thread only.
#pragma once

#include <memory>

#include "platform/framework/MenuItem.h"

class MainMenuBar : public MenuItem {
public:
  // Builds the five menus: Untitled0 to Untitled4 in order.
  MainMenuBar();

  // The shared bar, built on the first call; released as the application
  // ends (a later call would build another).
  static std::shared_ptr<MainMenuBar> Instance();
  // Lets go of the shared bar at the end of the application's run, with
  // whatever that run's start-up and commands changed in it (texts, removed
  // items, icons): a later Instance builds a fresh one.
  static void Release();

  // Each appends one menu to the bar and fills it.
  void Untitled0(); // File
  void Untitled1(); // Edit
  void Untitled2(); // View
  void Untitled3(); // Window
  void Untitled4(); // Help
};
