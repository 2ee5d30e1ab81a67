/*
 * Wraps dlopen and dlsym so that failures come back as text, and keeps the names that tests have
 * taken away. Table in the header asks Missing first, then calls Open and looks up each function
 * once, and has Unavailable word a failure.
 */
#include "platform/framework/SystemLibrary.h"

#include <algorithm>
#include <dlfcn.h>
#include <mutex>
#include <vector>

namespace {

// Guards missing. A name may stand in it more than once, one entry for each living
// ScopedMissingLibrary.
std::mutex missingMutex;
std::vector<std::string> missing;

} // namespace

void* SystemLibrary::Open(const char* soname, std::string* why) {
  // The name the program would have been linked against, found where the
  // dynamic linker finds that program's own libraries.
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library && why) {
    // dlerror clears its message when read, so it is called once, before any other dl call can
    // replace the reason.
    const char* reason = ::dlerror();
    *why = reason ? reason : "it cannot be loaded";
  }
  return library;
}

void* SystemLibrary::Function(void* library, const char* name, std::string* why) {
  void* function = ::dlsym(library, name);
  if (!function && why)
    why->assign("it has no function ").append(name);
  return function;
}

void SystemLibrary::Unavailable(const char* soname, const std::string& failure, std::string* why) {
  if (why)
    why->assign(soname).append(" cannot be loaded: ").append(failure);
}

bool SystemLibrary::Missing(const char* soname, std::string* why) {
  std::lock_guard lock(missingMutex);
  if (std::find(missing.begin(), missing.end(), soname) == missing.end())
    return false;
  Unavailable(soname,
              std::string(soname) + ": cannot open shared object file: No such file or directory",
              why);
  return true;
}

SystemLibrary::ScopedMissingLibrary::ScopedMissingLibrary(std::string soname)
    : soname_(std::move(soname)) {
  std::lock_guard lock(missingMutex);
  missing.push_back(soname_);
}

SystemLibrary::ScopedMissingLibrary::~ScopedMissingLibrary() {
  std::lock_guard lock(missingMutex);
  // Removes a single entry, so an outer scope for the same name stays in force. The search finds
  // one because the constructor added it.
  missing.erase(std::find(missing.begin(), missing.end(), soname_));
}
