// Functions bound by library and symbol name at the time of each call, as
// the program binds the functions that older systems lack. Every platform
// folder registers the functions it stands in for under the library names
// the program asks for ("Carbon", "Cocoa.framework", ...); tests can hide an
// entry to take the program's fallback roads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/Exceptions.h"

namespace SystemLibraries {

using AnyFunction = void (*)();

void RegisterFunction(const std::string& library, const std::string& name, AnyFunction fn);
template <typename F> void Register(const std::string& library, const std::string& name, F* fn) {
  RegisterFunction(library, name, reinterpret_cast<AnyFunction>(fn));
}

// The function, or null when the library has none of that name (or it is hidden).
AnyFunction Find(const std::string& library, const std::string& name);
// Whether the named function can be found in the named library.
bool IsFunctionAvailable(const std::string& name, const std::string& library);
// The message of the FunctionNotFoundException for a missing function.
std::string MissingFunctionMessage(const std::string& name, const std::string& library);

// The function; raises FunctionNotFoundException naming it and the library.
template <typename F> F* Bind(const std::string& library, const std::string& name) {
  AnyFunction fn = Find(library, name);
  if (!fn)
    throw FunctionNotFoundException(MissingFunctionMessage(name, library));
  return reinterpret_cast<F*>(fn);
}

// Changes whenever what Find answers may change: a function registered,
// hidden or shown again.
uint64_t Generation();

// What a binding found, kept for its call site and thread by PD_BIND, so
// that a call looks the name up again only after the functions changed.
struct CachedBinding {
  uint64_t generation = 0; // 0: never looked up
  std::string library;
  AnyFunction fn = nullptr;
};

// Bind, answered from the cache while Generation() stays the same.
template <typename F>
F* BindCached(CachedBinding& cache, std::string_view library, const char* name) {
  const uint64_t now = Generation();
  if (cache.generation != now || cache.library != library) {
    cache.fn = reinterpret_cast<AnyFunction>(Bind<F>(std::string(library), name));
    cache.library = library;
    cache.generation = now;
  }
  return reinterpret_cast<F*>(cache.fn);
}

// Hides a function from Find and IsFunctionAvailable while it lives (tests).
class ScopedHiddenFunction {
public:
  ScopedHiddenFunction(std::string library, std::string name);
  ~ScopedHiddenFunction();
  ScopedHiddenFunction(const ScopedHiddenFunction&) = delete;
  ScopedHiddenFunction& operator=(const ScopedHiddenFunction&) = delete;

private:
  std::string library_, name_;
};

} // namespace SystemLibraries

// The function fn of the global namespace, bound by name from library at this
// call (the lookup is kept until the registered functions change).
#define PD_BIND(library, fn)                                                                       \
  (SystemLibraries::BindCached<decltype(::fn)>(                                                    \
      []() -> SystemLibraries::CachedBinding& {                                                    \
        thread_local SystemLibraries::CachedBinding cache;                                         \
        return cache;                                                                              \
      }(),                                                                                         \
      library, #fn))
