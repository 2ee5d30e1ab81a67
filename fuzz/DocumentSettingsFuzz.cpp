// Any bytes read as a document's "Settings" file and as a bare tagged-record
// block: refused or read, never a crash, a hang or a read past the bytes;
// what was read writes back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/IFFData.h"
#include "document/PlumoraDocument.h"

namespace {

void sameRecords(const IFFData& a, const IFFData& b) {
  if (a.Count() != b.Count())
    std::abort();
  for (int32_t i = 0; i < a.Count(); ++i)
    if (a.ID(i) != b.ID(i) || a.Value(i).StringValue() != b.Value(i).StringValue())
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  IFFData settings;
  uint16_t version = 0;
  if (PlumoraDocument::ReadSettings(bytes, version, settings)) {
    IFFData again;
    if (!again.Data(settings.Data().substr(4)))
      std::abort();
    sameRecords(settings, again);
  } else if (settings.Count() != 0) {
    std::abort(); // a refused block adds nothing
  }

  IFFData block;
  if (block.Data(bytes)) {
    // A whole block is exactly the bytes it was read from.
    if (block.Data().substr(4) != bytes)
      std::abort();
    for (int32_t i = 0; i < block.Count(); ++i) {
      IFFData nested; // a record's value may itself be a block
      const std::string value = block.Value(i).StringValue();
      if (value.size() >= 4)
        nested.Data(value.substr(4));
    }
  }
  return 0;
}
