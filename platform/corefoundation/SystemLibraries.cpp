#include "platform/corefoundation/SystemLibraries.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>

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

// Hashes and compares pairs by views, for the same reason.
struct PairHash {
  using is_transparent = void;
  template <typename A> size_t operator()(const A& a) const {
    const size_t h1 = std::hash<std::string_view>()(std::string_view(a.first));
    const size_t h2 = std::hash<std::string_view>()(std::string_view(a.second));
    return h1 ^ (h2 + 0x9E3779B97F4A7C15ull + (h1 << 6) + (h1 >> 2));
  }
};

struct PairEqual {
  using is_transparent = void;
  template <typename A, typename B> bool operator()(const A& a, const B& b) const {
    return std::string_view(a.first) == std::string_view(b.first) &&
           std::string_view(a.second) == std::string_view(b.second);
  }
};

struct Registry {
  std::mutex lock;
  std::unordered_map<std::pair<std::string, std::string>, AnyFunction, PairHash, PairEqual>
      functions;
  std::multiset<std::pair<std::string, std::string>, PairLess> hidden;
};

Registry& registry() {
  static Registry r;
  return r;
}

std::atomic<uint64_t> generation{1};

void changed() {
  generation.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace

void RegisterFunction(const std::string& library, const std::string& name, AnyFunction fn) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.functions[{library, name}] = fn;
  changed();
}

uint64_t Generation() {
  return generation.load(std::memory_order_acquire);
}

AnyFunction Find(const std::string& library, const std::string& name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  const std::pair<std::string_view, std::string_view> key{library, name};
  if (!r.hidden.empty() && r.hidden.count(key))
    return nullptr;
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
  changed();
}

ScopedHiddenFunction::~ScopedHiddenFunction() {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.hidden.find({library_, name_});
  if (it != r.hidden.end())
    r.hidden.erase(it);
  changed();
}

} // namespace SystemLibraries
