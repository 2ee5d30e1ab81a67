// System libraries that one feature alone needs (the network transport, the
// keyring, the update's archive and signature), loaded by their names the
// first time that feature runs, so that a start maps none of them. Each
// feature gathers the functions it calls into a table of its own:
//   #define CALLS(X) X(lib_open) X(lib_close)
//   struct Calls { CALLS(PD_SYSTEM_FUNCTION) };
//   const Calls* lib = PD_SYSTEM_TABLE(Calls, CALLS, soname, &why);
#pragma once

#include <mutex>
#include <string>

namespace SystemLibrary {

// The library's handle, loaded once and never unloaded; nullptr when it
// cannot be loaded, with the loader's reason in why.
void* Open(const char* soname, std::string* why);

// The library's function of that name; nullptr (with why) when it has none.
void* Function(void* library, const char* name, std::string* why);

// Sets function to the library's function of that name; false when it has none.
template <class F> bool Find(void* library, const char* name, F*& function, std::string* why) {
  function = reinterpret_cast<F*>(Function(library, name, why));
  return function != nullptr;
}

// Why a library's table cannot be had, from why its loading failed.
void Unavailable(const char* soname, const std::string& failure, std::string* why);

// Whether a test has taken the library away (ScopedMissingLibrary); why then
// says what the loader says of a library that is not installed.
bool Missing(const char* soname, std::string* why);

// While it lives, the library counts as not installed, loaded before or not
// (tests of the roads without it).
class ScopedMissingLibrary {
public:
  explicit ScopedMissingLibrary(std::string soname);
  ~ScopedMissingLibrary();
  ScopedMissingLibrary(const ScopedMissingLibrary&) = delete;
  ScopedMissingLibrary& operator=(const ScopedMissingLibrary&) = delete;

private:
  std::string soname_;
};

// The table of the library's functions, filled once by fill(library, table,
// why); nullptr (with why) when the library or one of them is missing. Ask
// for it at each use: it is nullptr while a test has taken the library away.
template <class Calls, class Fill>
const Calls* Table(const char* soname, Fill fill, std::string* why) {
  static std::mutex mutex;
  static bool tried = false;
  static Calls calls;
  static const Calls* found = nullptr;
  static std::string failure;
  std::lock_guard lock(mutex);
  if (Missing(soname, why))
    return nullptr;
  if (!tried) {
    tried = true;
    if (void* library = Open(soname, &failure); library && fill(library, calls, &failure))
      found = &calls;
  }
  if (!found)
    Unavailable(soname, failure, why);
  return found;
}

} // namespace SystemLibrary

// A table's field for the function name, and its lookup.
#define PD_SYSTEM_FUNCTION(name) decltype(&::name) name = nullptr;
#define PD_SYSTEM_LOOKUP(name) SystemLibrary::Find(library, #name, calls.name, why)&&
// The table of type Calls of the library soname, with the functions the
// list CALLS(X) names; nullptr (with the reason in *reason) as Table.
#define PD_SYSTEM_TABLE(Calls, CALLS, soname, reason)                                              \
  SystemLibrary::Table<Calls>(                                                                     \
      soname,                                                                                      \
      [](void* library, Calls& calls, std::string* why) { return CALLS(PD_SYSTEM_LOOKUP) true; },  \
      reason)
