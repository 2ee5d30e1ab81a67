/*
 * Passes framework events on to the std::function members the browser sets, so one canvas class
 * can serve areas that behave differently. With no member set, a paint or drag does nothing, and
 * an event that needs an answer gets false, the same as from a handler that declined it.
 */
#include "browser/multiViewFileBrowserCanvas.h"

#include <QWheelEvent>

multiViewFileBrowserCanvas::multiViewFileBrowserCanvas(QWidget* parent) : RectControl(parent) {}

void multiViewFileBrowserCanvas::Event_Open() {
  if (Open)
    Open();
}

void multiViewFileBrowserCanvas::Event_Paint(::Graphics& g) {
  if (Paint)
    Paint(g);
}

bool multiViewFileBrowserCanvas::Event_MouseDown(int x, int y) {
  return MouseDown && MouseDown(x, y);
}

void multiViewFileBrowserCanvas::Event_MouseDrag(int x, int y) {
  if (MouseDrag)
    MouseDrag(x, y);
}

void multiViewFileBrowserCanvas::Event_MouseUp(int x, int y) {
  if (MouseUp)
    MouseUp(x, y);
}

bool multiViewFileBrowserCanvas::Event_KeyDown(const std::string& key) {
  return KeyDown && KeyDown(key);
}

bool multiViewFileBrowserCanvas::Event_ConstructContextualMenu(MenuItem& base, int x, int y) {
  return ConstructContextualMenu && ConstructContextualMenu(base, x, y);
}

bool multiViewFileBrowserCanvas::Event_ContextualMenuAction(const MenuItemRef& item) {
  return ContextualMenuAction && ContextualMenuAction(item);
}

void multiViewFileBrowserCanvas::wheelEvent(QWheelEvent* e) {
  const QPoint n = notches_.Take(*e);
  const QPoint at = e->position().toPoint();
  // Zero notches on both axes, no handler, or a handler answering false leaves the event to the
  // base class.
  if (n.isNull() || !MouseWheel || !MouseWheel(at.x(), at.y(), n.x(), n.y()))
    RectControl::wheelEvent(e);
  else
    e->accept();
}
