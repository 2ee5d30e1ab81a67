#include "platform/corefoundation/SystemLibraries.h"

#include <map>
#include <mutex>
#include <set>
#include <string_view>

namespace SystemLibraries {

namespace {

// Looks pairs up by views, so that a call through a binding copies no name.
struct PairLess {
  using is_transparent = void;
  template <typename A, typename B> bool operator()(const A& a, const B& b) const {
    const std::string_view a1 = a.first, b1 = b.first;
    if (a1 != b1)
      return a1 < b1;
    return std::string_view(a.second) < std::string_view(b.second);
  }
};

struct Registry {
  std::mutex lock;
  std::map<std::pair<std::string, std::string>, AnyFunction, PairLess> functions;
  std::multiset<std::pair<std::string, std::string>, PairLess> hidden;
};

Registry& registry() {
  static Registry r;
  return r;
}

} // namespace

void RegisterFunction(const std::string& library, const std::string& name, AnyFunction fn) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.functions[{library, name}] = fn;
}

AnyFunction Find(const std::string& library, const std::string& name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  const std::pair<std::string_view, std::string_view> key{library, name};
  if (!r.hidden.empty() && r.hidden.count(key)) return nullptr;
  auto it = r.functions.find(key);
  return it == r.functions.end() ? nullptr : it->second;
}

bool IsFunctionAvailable(const std::string& name, const std::string& library) {
  return Find(library, name) != nullptr;
}

std::string MissingFunctionMessage(const std::string& name, const std::string& library) {
  return "Could not find the function " + name + " in the library " + library;
}

ScopedHiddenFunction::ScopedHiddenFunction(std::string library, std::string name)
    : library_(std::move(library)), name_(std::move(name)) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.hidden.insert({library_, name_});
}

ScopedHiddenFunction::~ScopedHiddenFunction() {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.hidden.find({library_, name_});
  if (it != r.hidden.end()) r.hidden.erase(it);
}

} // namespace SystemLibraries
