// Any bytes read as an icns file.
#include "IconFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzIconBytes("icns", data, size);
}
