// One plug-in library loaded into the process: what its PluginEntry
// registered, looked up by exact declaration strings. Libraries are loaded
// by absolute path only and stay loaded until the process ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/PluginInterface.h"

class PluginLibrary;
using PluginLibraryRef = std::shared_ptr<PluginLibrary>;

class PluginLibrary {
public:
  // Loads the library at an absolute path and runs its PluginEntry; nil with
  // the reason in error when it cannot be loaded or has no entry.
  static PluginLibraryRef Load(const std::filesystem::path& path, std::string& error);

  const std::filesystem::path& Path() const { return path_; }

  // The function registered under exactly this name, nullptr when none: a
  // global method's declaration, or "Class.__init", "Class.Property.Get",
  // "Class.Property.Set" and "Class.<method declaration>" of a class.
  void* Lookup(const std::string& name) const;
  // Every name Lookup knows, in the order of registration.
  const std::vector<std::string>& Names() const { return names_; }

  // A class this library registered, nullptr when none.
  const PDClassDefinition* Class(const std::string& name) const;
  // A class registered by this library or, failing that, by any loaded one.
  const PDClassDefinition* FindClass(const std::string& name) const;

  // A direct-field property of a class or its superclasses: the class that
  // holds it and the property, or nullptrs.
  struct Field {
    const PDClassDefinition* owner = nullptr;
    const PDProperty* property = nullptr;
  };
  Field DirectField(const std::string& className, const std::string& property) const;

  // Called by the services table while a PluginEntry runs.
  static void RegisterMethod(void* function, const char* declaration);
  static void RegisterClass(const PDClassDefinition* definition);

private:
  explicit PluginLibrary(std::filesystem::path path) : path_(std::move(path)) {}
  void add(const std::string& name, void* function);

  std::filesystem::path path_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, void*> entries_;
  std::vector<const PDClassDefinition*> classes_;
};
