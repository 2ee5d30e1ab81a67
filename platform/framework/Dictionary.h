// The framework's Dictionary: keys and values are Variants, entries keep the
// order in which they were added (a replaced key keeps its first position),
// and text keys compare without regard to case.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

class Dictionary;
using DictionaryRef = std::shared_ptr<Dictionary>;

class Dictionary : public Object {
public:
  static DictionaryRef Create() { return std::make_shared<Dictionary>(); }

  // Raises KeyNotFoundException for a missing key.
  Variant Value(const Variant& key) const;
  void Value(const Variant& key, const Variant& value);
  Variant Lookup(const Variant& key, const Variant& defaultValue) const;
  bool HasKey(const Variant& key) const;
  // Raises KeyNotFoundException for a missing key.
  void Remove(const Variant& key);
  void Clear();

  int Count() const { return static_cast<int>(entries_.size()); }
  // 0-based; raises OutOfBoundsException outside 0..Count-1.
  Variant Key(int index) const;
  std::vector<Variant> Keys() const;
  std::vector<Variant> Values() const;

  // A shallow copy (values that are objects are shared).
  DictionaryRef Clone() const;

private:
  std::vector<std::pair<Variant, Variant>> entries_;
  std::unordered_map<std::string, size_t> index_;
};
