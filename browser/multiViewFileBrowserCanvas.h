// A canvas of the photo browser (its icon grid and its column preview) that
// hands each framework event to the browser's handler of it. Owned by the
// browser; GUI thread only.
#pragma once
#include "platform/framework/RectControl.h"
#include "platform/framework/WheelNotches.h"
#include <functional>

class multiViewFileBrowserCanvas : public RectControl {
  Q_OBJECT
public:
  explicit multiViewFileBrowserCanvas(QWidget* parent = nullptr);

  std::function<void()> Open;
  std::function<void(::Graphics&)> Paint;
  std::function<bool(int, int)> MouseDown;
  std::function<void(int, int)> MouseDrag;
  std::function<void(int, int)> MouseUp;
  // x, y, deltaX, deltaY in wheel notches (down positive).
  std::function<bool(int, int, int, int)> MouseWheel;
  std::function<bool(const std::string&)> KeyDown;
  std::function<bool(MenuItem&, int, int)> ConstructContextualMenu;
  std::function<bool(const MenuItemRef&)> ContextualMenuAction;

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_KeyDown(const std::string& key) override;
  bool Event_ConstructContextualMenu(MenuItem& base, int x, int y) override;
  bool Event_ContextualMenuAction(const MenuItemRef& item) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  WheelNotches notches_;
};
