// The framework's Toolbar: a QToolBar whose items are its actions, counted
// and reached by position; the ToolButtons it is given are its own until they
// are removed. It keeps the display mode and size of the system toolbar: any
// value is kept and read back, and the drawing follows the known ones (mode 0
// the style's choice, 1 text under the icon, 2 icon only, 3 text only; size 0
// and 1 32-pixel icons, 2 24-pixel icons); others are drawn as 0. GUI thread only.
#pragma once

#include <QAction>
#include <QToolBar>
#include <cstdint>
#include <memory>

class ToolButton;

class Toolbar : public QToolBar {
  Q_OBJECT
public:
  explicit Toolbar(QWidget* parent = nullptr);
  int Count() const { return static_cast<int>(actions().size()); }
  // 0-based; nil outside 0..Count-1.
  QAction* Item(int index) const {
    return index >= 0 && index < Count() ? actions().at(index) : nullptr;
  }
  void Append(std::unique_ptr<ToolButton> item);
  // Before position index; an index past the end appends.
  void Insert(int index, std::unique_ptr<ToolButton> item);
  // Takes the item at index out; the toolbar's own item is discarded once the
  // event under way has ended (it may be the one being clicked).
  void Remove(int index);

  int32_t DisplayMode() const { return displayMode_; }
  void DisplayMode(int32_t mode);
  int32_t DisplaySize() const { return displaySize_; }
  void DisplaySize(int32_t size);

Q_SIGNALS:
  // A push or toggle button was clicked.
  void Action(ToolButton* item);

private:
  int32_t displayMode_ = 0;
  int32_t displaySize_ = 0;
};
