// Codec plug-ins: codecs whose libraries (OpenImageIO and the many behind it,
// libtiff, Qt PDF) are loaded only when a file first needs them, so that a process
// which reads no such file never maps them. Each is a shared object in the
// folder plumora-duvida/codecs beside libplumora_platform, loaded by absolute
// path, exporting one function that returns its table of functions. Their
// calls into the platform library resolve against the one the process has.
#pragma once

#include <string>

namespace CodecPlugins {

// What the plug-in's exported function entryName returns, from the file of
// that name in the codec folder; loaded once. nullptr when it cannot be
// loaded, with the reason in error (and once in the system log).
const void* Entry(const char* file, const char* entryName, std::string* error);

} // namespace CodecPlugins
