#include "platform/framework/Canvas.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

Canvas::Canvas(QWidget* parent) : RectControl(parent) {}

void Canvas::AcceptFileDrop(const std::string& type) {
  drops_.AcceptFile(type);
  setAcceptDrops(true);
}

void Canvas::AcceptPictureDrop() {
  drops_.AcceptPicture();
  setAcceptDrops(true);
}

void Canvas::AcceptRawDataDrop(const std::string& type) {
  drops_.AcceptRawData(type);
  setAcceptDrops(true);
}

void Canvas::Event_Open() {
  if (Open)
    Open();
}

bool Canvas::Event_MouseDown(int x, int y) {
  return MouseDown && MouseDown(x, y);
}

void Canvas::Event_MouseDrag(int x, int y) {
  if (MouseDrag)
    MouseDrag(x, y);
}

bool Canvas::Event_KeyDown(const std::string& key) {
  return KeyDown && KeyDown(key);
}

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
  DragItemRef drag = drops_.Take(*e);
  if (!drag || (DragEnter && DragEnter(drag, static_cast<int32_t>(e->proposedAction())))) {
    e->ignore();
    return;
  }
  entered_ = drag;
  e->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* e) {
  if (!entered_) {
    e->ignore();
    return;
  }
  const QPoint at = e->position().toPoint();
  if (DragOver && DragOver(at.x(), at.y(), entered_, static_cast<int32_t>(e->proposedAction())))
    e->ignore();
  else
    e->acceptProposedAction();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* e) {
  if (entered_ && DragExit)
    DragExit(entered_, static_cast<int32_t>(Qt::IgnoreAction));
  entered_ = nullptr;
  e->accept();
}

void Canvas::dropEvent(QDropEvent* e) {
  DragItemRef drag = drops_.Take(*e);
  entered_ = nullptr;
  if (!drag) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  if (DropObject)
    DropObject(drag, static_cast<int32_t>(e->dropAction()));
}
