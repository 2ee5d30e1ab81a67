// Any bytes as an update archive: refused or unpacked, and what comes out is
// only folders and plain files inside the unpacking folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "update/UpdateArchive.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20)
    return 0;
  static const std::string base = [] {
    char tmpl[] = "/tmp/pd-archive-fuzz-XXXXXX";
    const char* d = mkdtemp(tmpl);
    if (!d)
      std::abort();
    return std::string(d);
  }();
  const std::string zip = base + "/in.zip";
  const std::string out = base + "/out";
  fs::remove_all(out);
  fs::create_directory(out);
  {
    std::ofstream f(zip, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  UpdateArchive::Limits limits;
  limits.maxEntries = 256;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;
  UpdateArchive::Unpack(zip, out, limits);
  for (const auto& e : fs::directory_iterator(base))
    if (e.path() != zip && e.path() != out)
      __builtin_trap();
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    struct stat st {};
    if (lstat(e.path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) ||
        (st.st_mode & 07000))
      __builtin_trap();
  }
  return 0;
}
