#include "platform/framework/Guid.h"

#include <sys/random.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <random>

namespace {

// Bytes from the system's random source: every process gets its own, whatever
// the shared seedable source was seeded with.
void systemRandom(uint8_t* out, size_t size) {
  while (size > 0) {
    const ssize_t got = ::getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      // No getrandom: the library's device, which reads the same source.
      std::random_device device;
      for (; size > 0; --size)
        *out++ = static_cast<uint8_t>(device());
      return;
    }
    out += got;
    size -= static_cast<size_t>(got);
  }
}

} // namespace

std::string NewGUID() {
  static const char kDigits[] = "0123456789ABCDEF";
  uint8_t bytes[16];
  systemRandom(bytes, sizeof bytes);
  std::string out;
  size_t nibble = 0;
  for (int group : {8, 4, 4, 4, 12}) {
    if (!out.empty())
      out += '-';
    for (int i = 0; i < group; ++i, ++nibble)
      out += kDigits[(bytes[nibble / 2] >> (nibble % 2 ? 0 : 4)) & 0xF];
  }
  return out;
}

bool IsGUID(const std::string& text) {
  if (text.size() != 36)
    return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}
