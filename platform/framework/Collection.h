// The framework's Collection: a 1-based list of values with optional text
// keys compared without regard to case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

class Collection;
using CollectionRef = std::shared_ptr<Collection>;

class Collection : public Object {
public:
  static CollectionRef Create() { return std::make_shared<Collection>(); }

  void Add(const Variant& value, const std::string& key = "");
  int Count() const { return static_cast<int>(items_.size()); }
  // 1-based; nil outside 1..Count or for an unknown key.
  Variant Item(int index1) const;
  Variant Item(const std::string& key) const;
  void Remove(int index1);
  void Remove(const std::string& key);

private:
  std::vector<std::pair<std::string, Variant>> items_;
};
