#include "platform/coreimage/CIFilter.h"

#include <mutex>
#include <set>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, CIFilter::Maker> makers;
  std::set<std::string> hidden;
};

Registry& registry() {
  static Registry r;
  return r;
}

} // namespace

bool CIFilter::Register(const std::string& name, Maker maker) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.makers[name] = std::move(maker);
  return true;
}

CIFilterRef CIFilter::FilterWithName(const std::string& name) {
  Maker maker;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.makers.find(name);
    if (it == r.makers.end() || r.hidden.count(name))
      return nullptr;
    maker = it->second;
  }
  CIFilterRef filter = maker();
  if (filter)
    filter->name_ = name;
  return filter;
}

std::vector<std::string> CIFilter::FilterNames() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [name, maker] : r.makers)
    if (!r.hidden.count(name))
      names.push_back(name);
  return names;
}

void CIFilter::SetHiddenForTesting(const std::string& name, bool hidden) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (hidden)
    r.hidden.insert(name);
  else
    r.hidden.erase(name);
}

Variant CIFilter::Value(const std::string& key) const {
  auto it = inputs_.find(key);
  return it == inputs_.end() ? Variant() : it->second;
}

CIImageRef CIFilter::InputImage(const std::string& key) const {
  return Value(key).As<CIImage>();
}

double CIFilter::InputNumber(const std::string& key, double fallback) const {
  Variant v = Value(key);
  return v.IsNumeric() ? v.DoubleValue() : fallback;
}
