#include "borders/FrameMakerDisplay.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

FrameMakerDisplay::FrameMakerDisplay(QWidget* parent) : Canvas(parent) {
  setAcceptDrops(true);
  setFocusPolicy(Qt::NoFocus);
}

bool FrameMakerDisplay::Event_MouseDown(int x, int y) {
  return MouseDown && MouseDown(x, y, IsContextualClick());
}

void FrameMakerDisplay::Event_MouseDrag(int x, int y) {
  if (MouseDrag)
    MouseDrag(x, y);
}

void FrameMakerDisplay::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasImage() || e->mimeData()->hasUrls())
    e->acceptProposedAction();
}

void FrameMakerDisplay::dropEvent(QDropEvent* e) {
  if (DropObject)
    DropObject(*e->mimeData());
  e->acceptProposedAction();
}
