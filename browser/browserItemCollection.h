// A named, ordered group of browser entries that the browser shows as one
// place (the search results). GUI thread only.
#pragma once
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"
#include <memory>
#include <string>
#include <vector>

class browserItemCollection;
using browserItemCollectionRef = std::shared_ptr<browserItemCollection>;

class browserItemCollection : public Object {
public:
  std::string Name;
  PictureRef SmallIcon;

  virtual int32_t Count() const { return static_cast<int32_t>(myItems.size()); }
  virtual void AddItem(const Variant& entry) { myItems.push_back(entry); }
  // 0-based; outside 0..Count-1 raises OutOfBoundsException.
  virtual Variant Item(int32_t index) const;
  virtual void Item(int32_t index, const Variant& entry);
  virtual void Remove(int32_t index);
  virtual void RemoveAllItems() { myItems.clear(); }

private:
  void check(int32_t index) const;
  std::vector<Variant> myItems;
};
