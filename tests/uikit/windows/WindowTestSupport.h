// A menu bar with the items the window base class works with, and fake
// screens, for the window tests.
#pragma once

#include <functional>
#include <vector>

#include "platform/framework/MenuBar.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Window.h"

class WindowTestSupport {
public:
  WindowTestSupport() {
    auto bar = MenuItem::Create("MainMenuBar", "");
    auto file = MenuItem::Create("FileMenu", "File");
    file->Append(MenuItem::Create("FileClose", "Close"));
    auto edit = MenuItem::Create("EditMenu", "Edit");
    edit->Append(MenuItem::Create("EditSpecialCharacters", "Special Characters..."));
    auto view = MenuItem::Create("ViewMenu", "View");
    view->Append(MenuItem::Create("ViewHideToolbar", "Hide Toolbar"));
    auto window = MenuItem::Create("WindowMenu", "Window");
    auto minimize = MenuItem::Create("WindowMinimize", "Minimize");
    minimize->KeyboardShortcut = "Cmd+M";
    auto zoom = MenuItem::Create("WindowZoom", "Zoom");
    zoom->KeyboardShortcut = "Cmd+Control+Z";
    auto first = MenuItem::Create("WindowMenuItem", "WindowItem");
    first->Index = 0;
    window->Append(minimize);
    window->Append(zoom);
    window->Append(MenuItem::Create("-"));
    window->Append(MenuItem::Create("WindowBringAllToFront", "Bring All to Front"));
    window->Append(MenuItem::Create("-"));
    window->Append(first);
    for (auto& m : {file, edit, view, window})
      bar->Append(m);
    MenuBar::Set(bar);
  }
  ~WindowTestSupport() {
    MenuBar::Set(nullptr);
    SetScreenProviderForTesting(nullptr);
    Window::SetPlacementAllowedForTesting(-1);
  }

  // One screen of 1440 by 900 whose menu bar takes the top 22 pixels.
  static Screen mainScreen() { return Screen{0, 0, 1440, 900, 0, 22, 1440, 878}; }
  void screens(std::vector<Screen> list) {
    SetScreenProviderForTesting([list] { return list; });
  }
};
