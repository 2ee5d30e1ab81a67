#include "platform/framework/Dictionary.h"

#include "platform/framework/Exceptions.h"

Variant Dictionary::Value(const Variant& key) const {
  auto it = index_.find(key.KeyForm());
  if (it == index_.end()) throw KeyNotFoundException("Key not found: " + (key.Type() == Variant::TypeObject ? std::string("object") : key.StringValue()));
  return entries_[it->second].second;
}

void Dictionary::Value(const Variant& key, const Variant& value) {
  std::string k = key.KeyForm();
  auto it = index_.find(k);
  if (it != index_.end()) {
    entries_[it->second].second = value;
    return;
  }
  index_.emplace(std::move(k), entries_.size());
  entries_.emplace_back(key, value);
}

Variant Dictionary::Lookup(const Variant& key, const Variant& defaultValue) const {
  auto it = index_.find(key.KeyForm());
  return it == index_.end() ? defaultValue : entries_[it->second].second;
}

bool Dictionary::HasKey(const Variant& key) const { return index_.count(key.KeyForm()) != 0; }

void Dictionary::Remove(const Variant& key) {
  auto it = index_.find(key.KeyForm());
  if (it == index_.end()) throw KeyNotFoundException("Key not found");
  size_t at = it->second;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  index_.erase(it);
  for (auto& [k, i] : index_)
    if (i > at) --i;
}

void Dictionary::Clear() {
  entries_.clear();
  index_.clear();
}

Variant Dictionary::Key(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException();
  return entries_[static_cast<size_t>(index)].first;
}

std::vector<Variant> Dictionary::Keys() const {
  std::vector<Variant> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

std::vector<Variant> Dictionary::Values() const {
  std::vector<Variant> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.second);
  return out;
}

DictionaryRef Dictionary::Clone() const {
  auto d = Create();
  d->entries_ = entries_;
  d->index_ = index_;
  return d;
}
