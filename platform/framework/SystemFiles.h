// The system's own files that describe the computer (/proc, /sys, /etc,
// /usr/share): read below a root folder, "/" unless a test points it at a
// fixture tree.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace SystemFiles {

// Where an absolute system path ("/proc/cpuinfo") is found now.
std::filesystem::path Path(const std::string& absolute);
// The file's first bytes, at most maxBytes; "" when it cannot be read.
std::string Read(const std::string& absolute, size_t maxBytes = 1 << 20);
// A value of the system's os-release file (/etc/os-release, else
// /usr/lib/os-release), its quotes and escapes undone; "" when absent.
std::string OSReleaseValue(const std::string& key);

// Reads below root instead of "/"; "" restores "/".
void SetRootForTesting(const std::string& root);

} // namespace SystemFiles
