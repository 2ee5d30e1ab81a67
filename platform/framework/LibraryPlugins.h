// Plug-in libraries: parts of the program whose libraries are loaded only when
// first needed, so that a process which never needs them never maps them. Each
// is a shared object in a folder of plumora-duvida beside libplumora_platform,
// loaded by absolute path, exporting one function that returns its table of
// functions. Their calls into the platform library resolve against the one
// the process has.
#pragma once

#include <string>

namespace LibraryPlugins {

// Calls an entry function found by its name and gives what it returns.
using Call = const void* (*)(void* symbol);

// The call of an entry function that returns a const Table*: each is called
// through a pointer of its own type, as a call through another function type
// is undefined even where the results agree.
template <class Table> const void* CallAs(void* symbol) {
  return reinterpret_cast<const Table* (*)()>(symbol)();
}

// What the exported function entryName of plumora-duvida/<folder>/<file>
// returns, called by call; loaded once. nullptr when it cannot be loaded, with
// the reason in why.
const void* Entry(const std::string& folder, const std::string& file, const char* entryName,
                  Call call, std::string* why);

} // namespace LibraryPlugins
