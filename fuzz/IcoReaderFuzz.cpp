// Any bytes read as a Windows icon file.
#include "IconFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzIconBytes(std::string("\0\0\1\0", 4), data, size);
}
