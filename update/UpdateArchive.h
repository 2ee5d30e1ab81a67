// Unpacks an update's ZIP archive, in-process with libarchive, into a folder
// the caller has just made. Only folders and plain files come out, each
// under its own name inside that folder: absolute names, "..", links,
// devices, encrypted entries, an entry twice and anything beyond the limits
// refuse the whole archive. Entries under a top-level "__MACOSX" are
// skipped. Any thread; the caller removes the folder after a refusal.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace UpdateArchive {

struct Limits {
  uint64_t maxEntries = 200000;
  uint64_t maxEntryBytes = uint64_t(2) << 30; // one file unpacked
  uint64_t maxTotalBytes = uint64_t(8) << 30; // all files together
  size_t maxNameBytes = 1024;                 // an entry's whole name
  int maxDepth = 64;                          // folders in an entry's name
};

struct Result {
  bool ok = false;
  std::string error; // for the log; the user sees the window's own text
  uint64_t entries = 0;
  uint64_t bytes = 0;
};

// Unpacks archive into folder, which must exist and be empty; stops with a
// refusal as soon as stop is set.
Result Unpack(const std::string& archive, const std::string& folder, const Limits& limits = {},
              const std::atomic<bool>* stop = nullptr);

} // namespace UpdateArchive
