#include "platform/framework/MenuItem.h"

#include "platform/framework/MenuPresenter.h"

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
  for (int i = 0; i < Count(); ++i)
    children_[static_cast<size_t>(i)]->Checked = i == index;
}

MenuItemRef MenuItem::PopUp(int x, int y) {
  return MenuPresenter::PopUp(*this, x, y);
}
