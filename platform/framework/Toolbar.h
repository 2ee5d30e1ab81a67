// The framework's Toolbar: a QToolBar whose items are its actions, counted
// and reached by position.
#pragma once

#include <QAction>
#include <QToolBar>

class Toolbar : public QToolBar {
public:
  explicit Toolbar(QWidget* parent = nullptr) : QToolBar(parent) {}
  int Count() const { return static_cast<int>(actions().size()); }
  // 0-based; nil outside 0..Count-1.
  QAction* Item(int index) const {
    return index >= 0 && index < Count() ? actions().at(index) : nullptr;
  }
};
