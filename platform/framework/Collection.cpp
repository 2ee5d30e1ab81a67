#include "platform/framework/Collection.h"

#include "platform/framework/Text.h"

void Collection::Add(const Variant& value, const std::string& key) { items_.emplace_back(key, value); }

Variant Collection::Item(int index1) const {
  if (index1 < 1 || index1 > Count()) return Variant();
  return items_[static_cast<size_t>(index1 - 1)].second;
}

Variant Collection::Item(const std::string& key) const {
  for (const auto& [k, v] : items_)
    if (!k.empty() && TextEquals(k, key)) return v;
  return Variant();
}

void Collection::Remove(int index1) {
  if (index1 < 1 || index1 > Count()) return;
  items_.erase(items_.begin() + (index1 - 1));
}

void Collection::Remove(const std::string& key) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (!it->first.empty() && TextEquals(it->first, key)) {
      items_.erase(it);
      return;
    }
}
