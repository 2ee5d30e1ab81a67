// Any bytes read as a 1-Click style file: refused or read, never a crash, a
// hang or a read past the bytes; a style read writes a file that reads back
// to the same style and writes the same bytes again. The seed corpus in
// corpus/fuzz_style_file holds a small file of each header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "styles/RuzUvozoRididi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RuzUvozoRididi style;
  style.Name = "untouched";
  if (!style.LoadBytes(bytes, "fuzz.oneClick")) {
    if (style.Name != "untouched")
      std::abort(); // a refused file changes nothing
    return 0;
  }
  const std::optional<std::string> written = style.FileBytes("fuzz.oneClick");
  if (!written)
    std::abort(); // every text read fits the file again
  RuzUvozoRididi again;
  if (!again.LoadBytes(*written, "again.oneClick"))
    std::abort();
  if (again.Name != style.Name || again.Description != style.Description ||
      again.Creator != style.Creator || again.StyleData != style.StyleData ||
      again.Category != style.Category)
    std::abort();
  if (again.FileBytes("again.oneClick") != written)
    std::abort();
  return 0;
}
