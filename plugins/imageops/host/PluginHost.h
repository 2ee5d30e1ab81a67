// The program's start-up binding of the plug-in libraries: each is loaded by
// absolute path from the plug-in folder and every member the program calls
// is looked up; anything missing is a start-up error naming it.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "plugins/imageops/host/PluginEntries.h"

namespace PluginHost {

// The libraries in loading order: the name errors give, and the file.
struct Library {
  const char* name;
  const char* file;
};
const std::vector<Library>& Libraries();

// Loads every library from folder and fills entries; false, with one line
// per library or member that is missing, when anything is.
bool Bind(const FolderItem& folder, PluginEntries& entries, std::string& error);

// The program's binding from the plug-in folder (SpecialFolder::Plugins),
// made once; false when it failed (LastErrorMessage says why).
bool Start();
std::string LastErrorMessage();

// The bound table, binding first when nothing has yet; raises
// FunctionNotFoundException with the start-up error when binding failed.
const PluginEntries& Entries();

} // namespace PluginHost
