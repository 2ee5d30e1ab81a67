/*
 * Boxes are located with Jpeg2000Header::Find and edited directly in the file's bytes, leaving the
 * codestream undecoded. The readers go down from 'jp2h' to the box they want. The two editors
 * build a new box, correct the header box's length field and then splice the box in. They make
 * their checks before the first change, so a false result leaves the string as it was.
 */
#include "platform/imageio/Jp2Resolution.h"

#include <cmath>

#include "platform/imageio/Jpeg2000Header.h"

namespace {

using Jpeg2000Header::Box;
using Jpeg2000Header::Find;
using Jpeg2000Header::Tag;

// Big-endian, as JP2 stores its numbers. The caller must have checked that the bytes are there, at
// most 8 of them.
uint64_t BE(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i)
    v = v << 8 | p[i];
  return v;
}

void Put(std::string& s, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A resolution as numerator / 254 * 10^exponent grid points per metre.
bool Fraction(double dpi, unsigned& numerator, int& exponent) {
  // Also turns away NaN, for which the comparison is false.
  if (!(dpi > 0) || !std::isfinite(dpi))
    return false;
  // Tries the finest scale first, so that the numerator keeps the most digits 16 bits can hold.
  // 300 dpi gives 30000 with exponent 2; 1200 dpi would give 120000, so it falls to 12000 with
  // exponent 3.
  for (int k = 2; k >= -6; --k) {
    const double n = std::round(dpi * std::pow(10.0, k));
    if (n >= 1 && n <= 65535) {
      numerator = unsigned(n);
      exponent = 4 - k;
      return true;
    }
  }
  return false;
}

bool ReadPair(const uint8_t* d, const Box& box, double& dpiX, double& dpiY) {
  // Four 16-bit numbers and two exponent bytes, the vertical value before the horizontal one in
  // both groups.
  if (box.end - box.content < 10)
    return false;
  const uint8_t* p = d + box.content;
  auto value = [](uint64_t n, uint64_t den, int8_t e) {
    // Grid points per metre times 0.0254 are points per inch: 30000 / 254 * 10^2 * 0.0254 is 300.
    // A zero denominator gives 0, which the check below rejects.
    return den == 0 ? 0.0 : double(n) / double(den) * std::pow(10.0, e) * 0.0254;
  };
  const double y = value(BE(p, 2), BE(p + 2, 2), int8_t(p[8]));
  const double x = value(BE(p + 4, 2), BE(p + 6, 2), int8_t(p[9]));
  if (!(x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y)))
    return false;
  dpiX = std::round(x * 100) / 100;
  dpiY = std::round(y * 100) / 100;
  return true;
}

} // namespace

bool Jp2Resolution::Add(std::string& jp2, double dpiX, double dpiY) {
  const auto* d = reinterpret_cast<const uint8_t*>(jp2.data());
  Box header, existing;
  if (!Find(d, 0, jp2.size(), Tag("jp2h"), header))
    return false;
  // A resolution already there counts as success, before the given values are even looked at.
  if (Find(d, header.content, header.end, Tag("res "), existing))
    return true;
  unsigned nx = 0, ny = 0;
  int ex = 0, ey = 0;
  if (!Fraction(dpiX, nx, ex) || !Fraction(dpiY, ny, ey))
    return false;
  std::string box;
  // The outer box is 26 bytes: its own 8-byte header and the 18 bytes of 'resc', which are a
  // header and 10 bytes of content.
  Put(box, 8 + 8 + 10, 4);
  box += "res ";
  Put(box, 8 + 10, 4);
  box += "resc";
  Put(box, ny, 2), Put(box, 254, 2), Put(box, nx, 2), Put(box, 254, 2);
  box.push_back(char(int8_t(ey)));
  box.push_back(char(int8_t(ex)));
  const uint64_t length = header.end - header.start + box.size();
  // A 16-byte header means the box keeps its length in the 64-bit field after the type; otherwise
  // it is in the first 4 bytes.
  if (header.content - header.start == 16) {
    std::string field;
    Put(field, length, 8);
    jp2.replace(header.start + 8, 8, field);
  } else {
    if (length > 0xFFFFFFFFu)
      return false;
    std::string field;
    Put(field, length, 4);
    jp2.replace(header.start, 4, field);
  }
  // The length field was replaced by one of equal size, so header.end still marks the end of the
  // old content.
  jp2.insert(header.end, box);
  return true;
}

bool Jp2Resolution::Read(const uint8_t* d, std::size_t size, double& dpiX, double& dpiY) {
  Box header, res, value;
  if (!d || !Find(d, 0, size, Tag("jp2h"), header) ||
      !Find(d, header.content, header.end, Tag("res "), res))
    return false;
  // The display resolution is also tried when a capture box is present but too short or without a
  // usable value.
  return (Find(d, res.content, res.end, Tag("resc"), value) && ReadPair(d, value, dpiX, dpiY)) ||
         (Find(d, res.content, res.end, Tag("resd"), value) && ReadPair(d, value, dpiX, dpiY));
}

std::string Jp2Resolution::ReadProfile(const uint8_t* d, std::size_t size) {
  Box header, colour;
  if (!d || !Find(d, 0, size, Tag("jp2h"), header) ||
      !Find(d, header.content, header.end, Tag("colr"), colour) || colour.end - colour.content < 3)
    return {};
  // The method (1 enumerated, 2 restricted ICC, 3 any ICC), precedence, approximation.
  const uint8_t method = d[colour.content];
  if (method != 2 && method != 3)
    return {};
  // The profile follows the three bytes of method, precedence and approximation, up to the box's
  // end.
  return std::string(reinterpret_cast<const char*>(d + colour.content + 3),
                     colour.end - colour.content - 3);
}

bool Jp2Resolution::SetProfile(std::string& jp2, const std::string& icc) {
  const auto* d = reinterpret_cast<const uint8_t*>(jp2.data());
  Box header, colour;
  if (icc.empty() || !Find(d, 0, jp2.size(), Tag("jp2h"), header))
    return false;
  std::string box;
  Put(box, 8 + 3 + icc.size(), 4);
  box += "colr";
  box += std::string("\x02\x00\x00", 3);
  box += icc;
  // With no colour box, nothing is removed and the new one goes at the header's end.
  std::size_t at = header.end, removed = 0;
  if (Find(d, header.content, header.end, Tag("colr"), colour))
    at = colour.start, removed = colour.end - colour.start;
  // A 45-byte header whose 15-byte colour box gives way to one of 511 bytes (a 500-byte profile)
  // becomes 541 bytes.
  const uint64_t length = header.end - header.start - removed + box.size();
  std::string field;
  if (header.content - header.start == 16) {
    Put(field, length, 8);
    jp2.replace(header.start + 8, 8, field);
  } else {
    if (length > 0xFFFFFFFFu)
      return false;
    Put(field, length, 4);
    jp2.replace(header.start, 4, field);
  }
  jp2.replace(at, removed, box);
  return true;
}
