// A menu bar with the items the window base class works with, and fake
// screens, for the window tests.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <optional>
#include <vector>

#include "platform/framework/MenuBar.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Window.h"

// A left-button mouse event at the local point (its global point where the
// widget is, or the one given, as a drag that has moved the window reports).
inline void SendMouse(QWidget& w, QEvent::Type type, QPoint at,
                      std::optional<QPoint> global = std::nullopt) {
  QMouseEvent e(type, QPointF(at), QPointF(global ? *global : w.mapToGlobal(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

// Press, drag and release helpers for a window under test.
template <typename Base> class MouseDriven : public Base {
public:
  using Base::Base;
  void press(int x, int y) { SendMouse(*this, QEvent::MouseButtonPress, {x, y}); }
  void drag(int x, int y) { SendMouse(*this, QEvent::MouseMove, {x, y}); }
  // The pointer at the global point during the drag.
  void dragTo(int gx, int gy) {
    SendMouse(*this, QEvent::MouseMove, this->mapFromGlobal(QPoint(gx, gy)), QPoint(gx, gy));
  }
  void release(int x, int y) { SendMouse(*this, QEvent::MouseButtonRelease, {x, y}); }
};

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
