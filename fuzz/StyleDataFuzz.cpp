// Any bytes assigned as style data to a processor with the full catalogue:
// applied whole or not at all, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/plumoraProcessorLite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static plumoraProcessorLite* processor = [] {
    static plumoraProcessorLite p;
    p.Startup();
    return &p;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string before = processor->StyleData();
  if (!processor->StyleData(bytes) && processor->StyleData() != before)
    __builtin_trap();
  return 0;
}
