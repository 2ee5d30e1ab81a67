// The framework's Canvas: a control that paints itself in its Paint event,
// which a subclass handles or, when it does not, its owner through Paint;
// it takes the drops it was told to accept and reports the drag over it,
// and its owner may answer its presses and keys.
// Only the GUI thread may touch it.
#pragma once

#include <functional>

#include "platform/framework/DragItem.h"
#include "platform/framework/RectControl.h"

class Canvas : public RectControl {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent = nullptr);

  // Drops taken: files of a type ("????" any), pictures, raw data of a type.
  void AcceptFileDrop(const std::string& type);
  void AcceptPictureDrop();
  void AcceptRawDataDrop(const std::string& type);

  // A drag the canvas takes comes in, and moves over it (control
  // coordinates); true refuses it.
  std::function<bool(const DragItemRef& drag, int32_t action)> DragEnter;
  std::function<bool(int x, int y, const DragItemRef& drag, int32_t action)> DragOver;
  // A press a subclass does not handle; true asks for the press's MouseDrag events.
  std::function<bool(int x, int y)> MouseDown;
  // A key a subclass does not handle; true when the owner handled it.
  std::function<bool(const std::string& key)> KeyDown;

Q_SIGNALS:
  // The canvas paints (control coordinates).
  void Paint(::Graphics& g);
  // The drag left without a drop.
  void DragExit(const DragItemRef& drag, int32_t action);
  void DropObject(const DragItemRef& drag, int32_t action);
  // Once, before the canvas first shows or paints.
  void Open();
  // The pointer moves during a press that MouseDown took (control coordinates).
  void MouseDrag(int x, int y);

protected:
  void Event_Paint(::Graphics& g) override { Q_EMIT Paint(g); }
  void Event_Open() override { Q_EMIT Open(); }
  bool Event_MouseDown(int x, int y) override { return MouseDown && MouseDown(x, y); }
  void Event_MouseDrag(int x, int y) override { Q_EMIT MouseDrag(x, y); }
  bool Event_KeyDown(const std::string& key) override { return KeyDown && KeyDown(key); }
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  DropTypes drops_;
  // The drag over the canvas, as its events report it.
  DragItemRef current_;
};
