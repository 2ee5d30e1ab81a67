#include "platform/framework/SystemLibrary.h"

#include <dlfcn.h>

void* SystemLibrary::Open(const char* soname, std::string* why) {
  // The name the program would have been linked against, found where the
  // dynamic linker finds that program's own libraries.
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library && why) {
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
