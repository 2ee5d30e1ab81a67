#include "platform/framework/Canvas.h"

#include <QDragEnterEvent>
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

void Canvas::dragEnterEvent(QDragEnterEvent* e) {
  current_ = nullptr;
  if (!drops_.Accepts(*e->mimeData())) {
    e->ignore();
    return;
  }
  current_ = DragItem::FromDrop(*e);
  const auto action = static_cast<int32_t>(e->proposedAction());
  if (DragEnter && DragEnter(current_, action)) {
    current_ = nullptr;
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* e) {
  if (!current_) {
    e->ignore();
    return;
  }
  const QPoint at = e->position().toPoint();
  if (DragOver && DragOver(at.x(), at.y(), current_, static_cast<int32_t>(e->proposedAction()))) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent* e) {
  if (DragItemRef drag = std::exchange(current_, nullptr))
    Q_EMIT DragExit(drag, 0);
  e->accept();
}

void Canvas::dropEvent(QDropEvent* e) {
  current_ = nullptr;
  if (!drops_.Accepts(*e->mimeData())) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  Q_EMIT DropObject(DragItem::FromDrop(*e), static_cast<int32_t>(e->dropAction()));
}
