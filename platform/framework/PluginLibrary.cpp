#include "platform/framework/PluginLibrary.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>

#include "platform/framework/System.h"

namespace {

// Every library loaded in this process; they are never unloaded.
std::mutex gLoadedMutex;
std::vector<PluginLibraryRef>& loaded() {
  static std::vector<PluginLibraryRef> list;
  return list;
}

// The library whose PluginEntry is running on this thread.
thread_local PluginLibrary* tRegistering = nullptr;

} // namespace

PluginLibraryRef PluginLibrary::Load(const std::filesystem::path& path, std::string& error) {
  error.clear();
  // A relative name would send dlopen through the library search path.
  if (!path.is_absolute()) {
    error = "not an absolute path";
    return nullptr;
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    error = why ? why : "cannot be loaded";
    return nullptr;
  }
  auto entry = reinterpret_cast<PDPluginEntryProc>(::dlsym(handle, PD_PLUGIN_ENTRY));
  if (!entry) {
    error = "has no entry " PD_PLUGIN_ENTRY;
    return nullptr;
  }
  PluginLibraryRef library(new PluginLibrary(path));
  {
    std::lock_guard lock(gLoadedMutex);
    loaded().push_back(library);
  }
  PluginLibrary* outer = tRegistering;
  tRegistering = library.get();
  try {
    entry();
  } catch (...) {
    // A well-made entry raises nothing; one that does is not used.
    error = "its " PD_PLUGIN_ENTRY " failed";
    library = nullptr;
  }
  tRegistering = outer;
  return library;
}

void PluginLibrary::add(const std::string& name, void* function) {
  if (!function)
    return;
  if (!entries_.emplace(name, function).second) {
    System::DebugLog("Plug-in " + path_.filename().string() + " registers \"" + name + "\" twice");
    return;
  }
  names_.push_back(name);
}

void PluginLibrary::RegisterMethod(void* function, const char* declaration) {
  if (!tRegistering || !declaration)
    return;
  tRegistering->add(declaration, function);
}

void PluginLibrary::RegisterClass(const PDClassDefinition* def) {
  if (!tRegistering || !def || !def->name)
    return;
  if (def->version != PD_CLASS_DEFINITION_VERSION || def->dataSize < 0) {
    System::DebugLog(std::string("Plug-in class ") + def->name + " has an unknown definition");
    return;
  }
  PluginLibrary& lib = *tRegistering;
  lib.classes_.push_back(def);
  std::string prefix = std::string(def->name) + ".";
  lib.add(prefix + "__init", reinterpret_cast<void*>(def->constructor));
  for (int32_t i = 0; i < def->propertyCount; ++i) {
    const PDProperty& p = def->properties[i];
    lib.add(prefix + p.name + ".Get", p.getter);
    lib.add(prefix + p.name + ".Set", p.setter);
  }
  for (int32_t i = 0; i < def->methodCount; ++i)
    if (def->methods[i].declaration)
      lib.add(prefix + def->methods[i].declaration, def->methods[i].function);
}

void* PluginLibrary::Lookup(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second;
}

const PDClassDefinition* PluginLibrary::Class(const std::string& name) const {
  for (const PDClassDefinition* c : classes_)
    if (name == c->name)
      return c;
  return nullptr;
}

const PDClassDefinition* PluginLibrary::FindClass(const std::string& name) const {
  if (const PDClassDefinition* own = Class(name))
    return own;
  std::lock_guard lock(gLoadedMutex);
  for (const PluginLibraryRef& lib : loaded())
    if (const PDClassDefinition* c = lib->Class(name))
      return c;
  return nullptr;
}

PluginLibrary::Field PluginLibrary::DirectField(const std::string& className,
                                                const std::string& property) const {
  for (const PDClassDefinition* c = Class(className); c;
       c = c->superName ? FindClass(c->superName) : nullptr) {
    for (int32_t i = 0; i < c->propertyCount; ++i) {
      const PDProperty& p = c->properties[i];
      if (property == p.name && !p.getter && !p.setter && p.fieldOffset >= 0)
        return {c, &p};
    }
  }
  return {};
}
