// Any bytes as a second start's request: refused, or paths that are all
// absolute, free of NUL, within the limits, and that encode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SecondLaunch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20)
    return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto paths = SecondLaunch::Decode(bytes);
  if (!paths)
    return 0;
  if (paths->size() > SecondLaunch::kMaxPaths)
    __builtin_trap();
  for (const std::string& p : *paths)
    if (p.empty() || p[0] != '/' || p.find('\0') != std::string::npos ||
        p.size() > SecondLaunch::kMaxPathBytes)
      __builtin_trap();
  if (SecondLaunch::Encode(*paths) != bytes)
    __builtin_trap();
  return 0;
}
