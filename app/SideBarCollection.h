// A source-list entry that holds entries: a section, or a place such as this
// computer whose contents are its volumes.
#pragma once

#include "app/SideBarItem.h"

class SideBarCollection;
using SideBarCollectionRef = std::shared_ptr<SideBarCollection>;

class SideBarCollection : public SideBarItem {
public:
  void RemoveAllItems() { items_.clear(); }
  void AddItem(const SideBarItemRef& item) { items_.push_back(item); }
  int Count() const { return static_cast<int>(items_.size()); }
  // 0-based; nil outside 0..Count-1.
  SideBarItemRef Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
  }

private:
  std::vector<SideBarItemRef> items_;
};
