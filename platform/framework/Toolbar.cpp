#include "platform/framework/Toolbar.h"

#include <algorithm>

#include "platform/framework/ToolButton.h"

namespace {

Qt::ToolButtonStyle buttonStyle(int32_t mode) {
  switch (mode) {
  case 1:
    return Qt::ToolButtonTextUnderIcon;
  case 2:
    return Qt::ToolButtonIconOnly;
  case 3:
    return Qt::ToolButtonTextOnly;
  default:
    return Qt::ToolButtonFollowStyle;
  }
}

int iconEdge(int32_t size) {
  return size == 2 ? 24 : 32;
}

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  DisplayMode(0);
  DisplaySize(0);
}

void Toolbar::Append(std::unique_ptr<ToolButton> item) {
  Insert(Count(), std::move(item));
}

void Toolbar::Insert(int index, std::unique_ptr<ToolButton> item) {
  if (!item)
    return;
  ToolButton* button = item.release();
  button->setParent(this);
  connect(button, &QAction::triggered, this, [this, button] {
    const ToolButton::Styles style = button->Style();
    if (style == ToolButton::Styles::PushButton || style == ToolButton::Styles::ToggleButton)
      Q_EMIT Action(button);
  });
  insertAction(Item(std::max(index, 0)), button);
}

void Toolbar::Remove(int index) {
  QAction* item = Item(index);
  if (!item)
    return;
  removeAction(item);
  if (item->parent() == this) {
    item->setParent(nullptr);
    item->deleteLater();
  }
}

void Toolbar::DisplayMode(int32_t mode) {
  displayMode_ = mode;
  setToolButtonStyle(buttonStyle(mode));
}

void Toolbar::DisplaySize(int32_t size) {
  displaySize_ = size;
  const int edge = iconEdge(size);
  setIconSize(QSize(edge, edge));
}
