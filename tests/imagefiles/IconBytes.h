// Builders of icns and ico bytes for the icon tests, and the fixture files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Picture.h"

namespace IconBytes {

std::string BE32(uint32_t v);
std::string LE16(uint16_t v);
std::string LE32(uint32_t v);

struct IcnsEntry {
  std::string type;
  std::string data;
};
// "icns", the total length and the entries; a total of -1 is the real one.
std::string Icns(const std::vector<IcnsEntry>& entries, int64_t total = -1);
// One entry's bytes with a length field of its own choosing.
std::string IcnsEntryBytes(const std::string& type, const std::string& data, int32_t length);

struct IcoEntry {
  std::string data;
  int colourCount = 0;
  int64_t offset = -1; // -1: where the data really lies
  int64_t size = -1;   // -1: the data's length
};
std::string Ico(const std::vector<IcoEntry>& entries);
// A bitmap entry's 40-byte header.
std::string BitmapHeader(int32_t width, int32_t height, int bits);

MemoryBlockRef Block(const std::string& bytes);
std::string Fixture(const std::string& name);

} // namespace IconBytes
