// Any bytes as an update's signature file and trusted comment: parsed or
// refused, and what parses names one plain file and a build above 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "update/UpdateSignature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto s = UpdateSignature::ParseSignature(text))
    UpdateSignature::ParseTrustedComment(s->trustedComment);
  UpdateSignature::ParsePublicKey(text);
  if (const auto c = UpdateSignature::ParseTrustedComment(text)) {
    if (c->build <= 0 || c->file.empty() || c->file == ".." ||
        c->file.find('/') != std::string::npos)
      __builtin_trap();
  }
  return 0;
}
