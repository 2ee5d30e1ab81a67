// The framework's Canvas: a control that paints itself in its Paint event,
// which a subclass handles or, when it does not, its owner through Paint;
// the owner may answer its mouse, key and drag events too. A canvas takes
// the drops it registers: files, pictures, raw data of a type.
// Only the GUI thread may touch it.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/framework/DragItem.h"
#include "platform/framework/RectControl.h"

class Canvas : public RectControl {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent = nullptr);

  // Drops the canvas takes: files of a file type ("????" any), pictures,
  // and raw data of a four-character type.
  void AcceptFileDrop(const std::string& type);
  void AcceptPictureDrop();
  void AcceptRawDataDrop(const std::string& type);

  // The owner's answers to events a subclass does not handle (control pixels).
  // Open runs once, before the canvas first shows or paints.
  std::function<void()> Open;
  // True asks for the following MouseDrag events of the press.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseDrag;
  // True when the key was handled.
  std::function<bool(const std::string& key)> KeyDown;
  // A drag of a registered kind comes in; true refuses it.
  std::function<bool(const DragItemRef& drag, int32_t action)> DragEnter;
  // True refuses the drop at this place.
  std::function<bool(int x, int y, const DragItemRef& drag, int32_t action)> DragOver;
  std::function<void(const DragItemRef& drag, int32_t action)> DragExit;
  std::function<void(const DragItemRef& drag, int32_t action)> DropObject;

Q_SIGNALS:
  // The canvas paints (control coordinates).
  void Paint(::Graphics& g);

protected:
  void Event_Paint(::Graphics& g) override { Q_EMIT Paint(g); }
  void Event_Open() override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  bool Event_KeyDown(const std::string& key) override;

  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  DropTypes drops_;
  DragItemRef entered_;
};
