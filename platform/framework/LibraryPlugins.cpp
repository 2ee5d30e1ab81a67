/*
 * Finds plugin libraries in a folder beside the library that holds this code, loads them on first
 * request and hands out their entries. Entry looks in a table guarded by a mutex and calls load on
 * a miss; the result, success or failure, stays for the life of the process, so a failed load is
 * not tried again.
 */
#include "platform/framework/LibraryPlugins.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

struct Loaded {
  const void* entry = nullptr;
  std::string why;
};

Loaded load(const std::string& folder, const std::string& file, const char* entryName,
            LibraryPlugins::Call call) {
  Loaded l;
  Dl_info self{};
  std::error_code ec;
  // Looks up the address of Entry itself to learn which library file it was loaded from.
  if (!::dladdr(reinterpret_cast<void*>(&LibraryPlugins::Entry), &self) || !self.dli_fname) {
    l.why = "the platform library's own folder is unknown";
    return l;
  }
  const std::filesystem::path lib = std::filesystem::canonical(self.dli_fname, ec);
  if (ec) {
    l.why = "the platform library's own folder is unknown";
    return l;
  }
  const std::filesystem::path path = lib.parent_path() / "plumora-duvida" / folder / file;
  // The handle is never closed, since the cached entry may point into the library.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    l.why = error ? error : "cannot load " + path.string();
    return l;
  }
  void* symbol = ::dlsym(handle, entryName);
  l.entry = symbol ? call(symbol) : nullptr;
  if (!l.entry)
    l.why = path.string() + " has no " + entryName;
  return l;
}

} // namespace

const void* LibraryPlugins::Entry(const std::string& folder, const std::string& file,
                                  const char* entryName, Call call, std::string* why) {
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  std::lock_guard lock(mutex);
  const std::string key = folder + "/" + file;
  auto it = loaded.find(key);
  if (it == loaded.end())
    it = loaded.emplace(key, load(folder, file, entryName, call)).first;
  if (!it->second.entry && why)
    *why = it->second.why;
  return it->second.entry;
}
