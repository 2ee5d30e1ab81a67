// Any bytes read as a border file: refused or read, never a crash, a hang or
// a read past the bytes; a refused file changes nothing of the border it was
// read into, and a file read keeps the frame picture's bytes inside the file.
// The seed corpus in corpus/fuzz_border_file holds a small border file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "borders/BorderModuleItem.h"
#include "document/InternalFileTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool typesMade = (InternalFileTypes::_Initialize(), true);
  (void)typesMade;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  BorderModuleItem border;
  border.Name = "untouched";
  if (!border.LoadBytes(bytes, nullptr)) {
    if (border.Name != "untouched" || border.DataVersion != 0 || border.Preview)
      std::abort(); // a refused file changes nothing
    return 0;
  }
  // Without a file the frame picture is never read.
  if (border.Image())
    std::abort();
  return 0;
}
