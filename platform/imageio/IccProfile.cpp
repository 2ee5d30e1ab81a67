#include "platform/imageio/IccProfile.h"

#include <cstdint>

#include <QString>

namespace {

uint32_t BE32(std::string_view s, std::size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

bool Fits(std::string_view s, uint64_t at, uint64_t length) {
  return at <= s.size() && length <= s.size() - at;
}

} // namespace

std::string IccProfile::Description(std::string_view icc) {
  if (icc.size() < 132 || icc.substr(36, 4) != "acsp")
    return {};
  const uint32_t count = BE32(icc, 128);
  for (uint64_t i = 0; i < count && Fits(icc, 132 + i * 12, 12); ++i) {
    const std::size_t entry = std::size_t(132 + i * 12);
    if (icc.substr(entry, 4) != "desc")
      continue;
    const uint32_t offset = BE32(icc, entry + 4), size = BE32(icc, entry + 8);
    if (!Fits(icc, offset, size) || size < 12)
      return {};
    const std::string_view tag = icc.substr(offset, size);
    if (tag.substr(0, 4) == "desc") {
      const uint32_t n = BE32(tag, 8);
      if (!Fits(tag, 12, n))
        return {};
      std::string text(tag.substr(12, n));
      while (!text.empty() && text.back() == '\0')
        text.pop_back();
      return text;
    }
    if (tag.substr(0, 4) == "mluc" && size >= 28) {
      const uint32_t records = BE32(tag, 8);
      if (records == 0)
        return {};
      const uint32_t length = BE32(tag, 20), at = BE32(tag, 24);
      if (!Fits(tag, at, length))
        return {};
      QString text;
      for (uint32_t k = 0; k + 1 < length; k += 2)
        text.append(QChar(char16_t(uint8_t(tag[at + k]) << 8 | uint8_t(tag[at + k + 1]))));
      while (text.endsWith(QChar(0)))
        text.chop(1);
      return text.toStdString();
    }
    return {};
  }
  return {};
}

int IccProfile::Components(std::string_view icc) {
  if (icc.size() < 128 || icc.substr(36, 4) != "acsp")
    return 0;
  const std::string_view space = icc.substr(16, 4);
  if (space == "GRAY")
    return 1;
  if (space == "RGB " || space == "Lab " || space == "XYZ ")
    return 3;
  if (space == "CMYK")
    return 4;
  return 0;
}
