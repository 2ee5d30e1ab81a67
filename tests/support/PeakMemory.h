// How far the process's memory rose at its highest since a mark, for tests
// that show a size a file claims was refused before it was allocated. The
// resident high-water mark is brought down to the current size at the mark
// (where the kernel allows it), so that an earlier peak hides nothing; the
// peak of the address space counts beside it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/types.h>

// A "kB" line of a process's status ("self" for this one) in bytes; 0 when
// absent.
inline uint64_t ProcessStatus(const std::string& process, const char* key) {
  std::ifstream in("/proc/" + process + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0)
      return std::strtoull(line.c_str() + std::char_traits<char>::length(key), nullptr, 10) * 1024;
  return 0;
}

// Another process's resident high-water mark (a helper's), in bytes.
inline uint64_t PeakOf(pid_t pid) {
  return ProcessStatus(std::to_string(pid), "VmHWM:");
}

// Brings that process's high-water mark down to its size now, which it answers.
inline uint64_t ResetPeak(pid_t pid) {
  std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
  return ProcessStatus(std::to_string(pid), "VmRSS:");
}

class PeakMemory {
public:
  PeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
    resident_ = status("VmRSS:");
    // Reset when the high-water mark came down to about the current size.
    residentReset_ = status("VmHWM:") <= resident_ + (uint64_t(4) << 20);
    addressSpace_ = status("VmPeak:");
  }

  // In bytes, the larger of the two rises.
  uint64_t Rise() const {
    const uint64_t peak = status("VmPeak:");
    return std::max(peak > addressSpace_ ? peak - addressSpace_ : 0, ResidentRise());
  }
  // In bytes, the resident one alone (for what a process maps but never
  // touches, such as the room kept for a mapping's alignment).
  uint64_t ResidentRise() const {
    const uint64_t resident = residentReset_ ? status("VmHWM:") : 0;
    return resident > resident_ ? resident - resident_ : 0;
  }

private:
  static uint64_t status(const char* key) { return ProcessStatus("self", key); }

  uint64_t resident_ = 0, addressSpace_ = 0;
  bool residentReset_ = false;
};
