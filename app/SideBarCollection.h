// A source-list entry that holds entries: a section of the sidebar, or a
// place such as this computer whose contents are its volumes.
#pragma once

#include <cstdint>
#include <vector>

#include "app/SideBarItem.h"

class SideBarCollection;
using SideBarCollectionRef = std::shared_ptr<SideBarCollection>;

class SideBarCollection : public SideBarItem {
public:
  // The section is expanded: its entries get rows.
  bool ItemsVisible = false;
  // The entries in display order; never holds nil.
  std::vector<SideBarItemRef> item;
  // False: the section gets no row at all, not even its heading.
  bool Visible = true;

  virtual int32_t Count() const { return static_cast<int32_t>(item.size()); }
  // The first entry, nil when there is none.
  virtual SideBarItemRef FirstItem() const { return item.empty() ? nullptr : item.front(); }
  virtual void RemoveAllItems() { item.clear(); }
  // Appends without looking for duplicates.
  virtual void AddItem(const SideBarItemRef& entry) { item.push_back(entry); }
  // Removes the first position that holds this very object.
  virtual void RemoveItem(const SideBarItemRef& entry) {
    for (auto it = item.begin(); it != item.end(); ++it)
      if (*it == entry) {
        item.erase(it);
        return;
      }
  }
};
