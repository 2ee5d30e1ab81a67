/*
 * Sets up a flat, read-only tree view that selects whole rows, and runs the owner's handlers
 * around the view's own event handling. Mouse and focus handlers run after the base class has
 * dealt with the event, while a key is offered both before and after it.
 */
#include "browser/multiViewFileBrowserList.h"

#include <QContextMenuEvent>
#include <QHeaderView>

#include "platform/framework/Keyboard.h"

multiViewFileBrowserList::multiViewFileBrowserList(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Lets the view apply one row's height to all of them, so the delegate must give every row the
  // same height.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setDragEnabled(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAttribute(Qt::WA_MacShowFocusRect, false);
}

void multiViewFileBrowserList::keyPressEvent(QKeyEvent* e) {
  const std::string key = Keyboard::KeyText(*e);
  // The answer is not used: the tree view handles the key below whatever KeyDown returns.
  if (KeyDown && !key.empty())
    KeyDown(key);
  QTreeView::keyPressEvent(e);
  if (KeyPassedOn && !key.empty() && KeyPassedOn(key))
    e->accept();
}

void multiViewFileBrowserList::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeView::mouseDoubleClickEvent(e);
  if (DoubleClick)
    DoubleClick();
}

void multiViewFileBrowserList::focusInEvent(QFocusEvent* e) {
  QTreeView::focusInEvent(e);
  if (GotFocus)
    GotFocus();
}

void multiViewFileBrowserList::focusOutEvent(QFocusEvent* e) {
  QTreeView::focusOutEvent(e);
  if (LostFocus)
    LostFocus();
}

void multiViewFileBrowserList::contextMenuEvent(QContextMenuEvent* e) {
  MenuItem base;
  const QPoint at = viewport()->mapFrom(this, e->pos());
  // No menu opens unless the handler answers true and has also added at least one item.
  if (ConstructContextualMenu && ConstructContextualMenu(base, at.x(), at.y()) &&
      base.Count() > 0) {
    if (MenuItemRef chosen = base.PopUp(e->globalPos().x(), e->globalPos().y()))
      if (ContextualMenuAction)
        ContextualMenuAction(chosen);
  }
  e->accept();
}

// Takes the place of the view's own drag, so no QDrag is started here.
void multiViewFileBrowserList::startDrag(Qt::DropActions) {
  // Rows are never dragged out nor reordered.
  if (DragRow)
    DragRow();
}
