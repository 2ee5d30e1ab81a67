#include "platform/corefoundation/SystemLibraries.h"

#include <map>
#include <mutex>
#include <set>

namespace SystemLibraries {

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::pair<std::string, std::string>, AnyFunction> functions;
  std::multiset<std::pair<std::string, std::string>> hidden;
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
  std::pair<std::string, std::string> key{library, name};
  if (r.hidden.count(key)) return nullptr;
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
