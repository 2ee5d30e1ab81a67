// The browser's list view: a tree view without branches over the browser's
// rows, whose selection is the browser's selection in every view. It hands
// keys, focus, double-clicks, contextual clicks and row drags to the
// browser's handlers. Owned by the browser; GUI thread only.
#pragma once
#include "platform/framework/MenuItem.h"
#include <QTreeView>
#include <functional>
#include <string>

class multiViewFileBrowserList : public QTreeView {
  Q_OBJECT
public:
  explicit multiViewFileBrowserList(QWidget* parent = nullptr);

  std::function<bool(const std::string&)> KeyDown;
  std::function<void()> DoubleClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<bool(MenuItem&, int, int)> ConstructContextualMenu;
  std::function<bool(const MenuItemRef&)> ContextualMenuAction;
  std::function<bool()> DragRow;
  // Keys the list did not take reach the browser.
  std::function<bool(const std::string&)> KeyPassedOn;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void startDrag(Qt::DropActions actions) override;
  // The browser's type-select takes the letters; the view's own search would
  // move on from the row it chose to the next match.
  void keyboardSearch(const QString&) override {}
};
