#include "platform/framework/MenuItem.h"

#include <QAction>
#include <QMenu>

namespace {
MenuItem::PopUpHandler& popUpHandler() {
  static MenuItem::PopUpHandler handler;
  return handler;
}
} // namespace

void MenuItem::Append(const MenuItemRef& child) {
  if (child)
    children_.push_back(child);
}

MenuItemRef MenuItem::Item(int index) const {
  if (index < 0 || index >= Count())
    return nullptr;
  return children_[static_cast<size_t>(index)];
}

void MenuItem::CheckOnly(int index) {
  for (int i = 0; i < Count(); ++i) children_[static_cast<size_t>(i)]->Checked = i == index;
}

MenuItemRef MenuItem::PopUp(int x, int y) {
  if (popUpHandler())
    return popUpHandler()(*this, x, y);
  QMenu menu;
  std::vector<QAction*> actions;
  for (const auto& child : children_) {
    QAction* a = menu.addAction(QString::fromStdString(child->Text));
    a->setCheckable(true);
    a->setChecked(child->Checked);
    a->setEnabled(child->Enabled);
    actions.push_back(a);
  }
  QAction* chosen = menu.exec(QPoint(x, y));
  for (size_t i = 0; i < actions.size(); ++i)
    if (actions[i] == chosen)
      return children_[i];
  return nullptr;
}

void MenuItem::SetPopUpHandlerForTesting(PopUpHandler handler) {
  popUpHandler() = std::move(handler);
}
