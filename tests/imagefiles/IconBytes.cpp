#include "IconBytes.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace IconBytes {

std::string BE32(uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string LE16(uint16_t v) {
  return {char(v), char(v >> 8)};
}

std::string LE32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string IcnsEntryBytes(const std::string& type, const std::string& data, int32_t length) {
  return type + BE32(static_cast<uint32_t>(length)) + data;
}

std::string Icns(const std::vector<IcnsEntry>& entries, int64_t total) {
  std::string body;
  for (const auto& e : entries)
    body += IcnsEntryBytes(e.type, e.data, static_cast<int32_t>(e.data.size() + 8));
  const int64_t length = total < 0 ? static_cast<int64_t>(body.size()) + 8 : total;
  return "icns" + BE32(static_cast<uint32_t>(length)) + body;
}

std::string Ico(const std::vector<IcoEntry>& entries) {
  std::string out = LE16(0) + LE16(1) + LE16(static_cast<uint16_t>(entries.size()));
  std::string data;
  const size_t first = 6 + 16 * entries.size();
  for (const auto& e : entries) {
    const uint32_t offset =
        static_cast<uint32_t>(e.offset >= 0 ? e.offset : static_cast<int64_t>(first + data.size()));
    const uint32_t size = static_cast<uint32_t>(e.size >= 0 ? e.size : int64_t(e.data.size()));
    out +=
        std::string{0, 0, char(e.colourCount), 0} + LE16(1) + LE16(32) + LE32(size) + LE32(offset);
    data += e.data;
  }
  return out + data;
}

std::string BitmapHeader(int32_t width, int32_t height, int bits) {
  return LE32(40) + LE32(static_cast<uint32_t>(width)) + LE32(static_cast<uint32_t>(height)) +
         LE16(1) + LE16(static_cast<uint16_t>(bits)) + std::string(24, '\0');
}

MemoryBlockRef Block(const std::string& bytes) {
  return std::make_shared<MemoryBlock>(bytes);
}

std::string Fixture(const std::string& name) {
  const char* root = std::getenv("PD_TEST_FIXTURES");
  const std::string path =
      std::string(root && *root ? root : PD_FIXTURES_DIR) + "/imagefiles/" + name;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace IconBytes
