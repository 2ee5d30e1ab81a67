/*
 * Turns XBM text and MacPaint data into grey pixels of one byte each. The XBM side searches the
 * text instead of parsing C: sizes come from the #define lines, bits from the hex values after the
 * first brace. DecodeMacPaint unpacks one 72-byte row at a time, while IsMacPaint walks the same
 * kind of runs without producing pixels. No state is shared between calls.
 */
#include "platform/imageio/BitmapDecoders.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/framework/Text.h"
#include "platform/imageio/PackBits.h"

namespace {

constexpr int kMaxXbmSide = 32768;

// The value of "#define <name>_<suffix> <n>", or -1.
long DefineValue(std::string_view text, std::string_view suffix) {
  std::size_t at = 0;
  while ((at = text.find("#define", at)) != std::string_view::npos) {
    at += 7;
    std::size_t p = at;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
      ++p;
    const std::size_t nameStart = p;
    while (p < text.size() && !std::isspace(static_cast<unsigned char>(text[p])))
      ++p;
    const std::string_view name = text.substr(nameStart, p - nameStart);
    // Any name with the ending counts, so "logo_width" matches "_width". The first match settles
    // the result, even when no digits follow it.
    if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
      continue;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
      ++p;
    // Every digit counts, zeros before the number too, as other readers
    // read them; a value past the largest side stays past it.
    long v = 0;
    int digits = 0;
    // Clamping at each step holds v at 32769, which XbmSize refuses, so a long row of digits
    // cannot overflow.
    for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p, ++digits)
      v = std::min<long>(v * 10 + (text[p] - '0'), kMaxXbmSide + 1L);
    return digits > 0 ? v : -1;
  }
  return -1;
}

} // namespace

bool BitmapDecoders::XbmSize(const uint8_t* data, std::size_t size, Size& out) {
  if (!data || size == 0)
    return false;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const long w = DefineValue(text, "_width"), h = DefineValue(text, "_height");
  if (w <= 0 || h <= 0 || w > kMaxXbmSide || h > kMaxXbmSide)
    return false;
  out.width = int(w);
  out.height = int(h);
  return true;
}

PixelBuffer BitmapDecoders::DecodeXbm(const uint8_t* data, std::size_t size) {
  Size s;
  if (!XbmSize(data, size, s))
    return {};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t p = text.find('{');
  if (p == std::string_view::npos)
    return {};
  // Older X10 files hold 16-bit words ("short"), their low byte first, each
  // row a whole number of them.
  const bool words = text.substr(0, p).find("short") != std::string_view::npos;
  const int valueBytes = words ? 2 : 1;
  // Rows are padded to whole values: a width of 17 takes 3 bytes, or 4 with words.
  const int bytesPerRow = words ? (s.width + 15) / 16 * 2 : (s.width + 7) / 8;
  const std::size_t needed = std::size_t(bytesPerRow) * std::size_t(s.height);
  // Each value takes three characters at least ("0x" and a digit).
  if ((text.size() - p) / 3 < needed / std::size_t(valueBytes))
    return {};
  // Reached only when the text is long enough for the size it claims, so a few bytes claiming
  // 32768 by 32768 allocate nothing.
  PixelBuffer out = PixelBuffer::Allocate(s.width, s.height, PixelBuffer::Layout::Gray8);
  if (out.isNull())
    return {};
  std::size_t got = 0;
  while (got < needed) {
    // Moves p to the next "0x", passing over zeros in other text or in decimal numbers.
    while ((p = text.find('0', p)) != std::string_view::npos && p + 1 < text.size() &&
           text[p + 1] != 'x' && text[p + 1] != 'X')
      ++p;
    if (p == std::string_view::npos || p + 1 >= text.size())
      return {};
    p += 2;
    int value = 0, digits = 0;
    while (p < text.size() && digits < 2 * valueBytes) {
      const int d = HexDigit(text[p]);
      if (d < 0)
        break;
      value = value * 16 + d;
      ++p, ++digits;
    }
    if (digits == 0)
      return {};
    // The word 0x0180 gives the byte 0x80, then 0x01. Bit 0 is the leftmost of its eight pixels,
    // the reverse of MacPaint, and bits beyond the width are padding to be dropped.
    for (int b = 0; b < valueBytes; ++b, value >>= 8, ++got) {
      const int y = int(got / bytesPerRow), xByte = int(got % bytesPerRow);
      uint8_t* row = out.mutableRow(y);
      for (int bit = 0; bit < 8; ++bit) {
        const int x = xByte * 8 + bit;
        if (x < s.width)
          row[x] = (value >> bit) & 1 ? 0 : 255;
      }
    }
  }
  return out;
}

PixelBuffer BitmapDecoders::DecodeMacPaint(const uint8_t* data, std::size_t size) {
  if (!data)
    return {};
  std::size_t at = 0;
  // A MacBinary header is 128 bytes long, with the file type at offset 65. The picture's own
  // 512-byte header is skipped in either case.
  if (size > 128 && data[0] == 0 && std::memcmp(data + 65, "PNTG", 4) == 0)
    at = 128;
  at += 512;
  if (at >= size)
    return {};
  PixelBuffer out =
      PixelBuffer::Allocate(MacPaintWidth, MacPaintHeight, PixelBuffer::Layout::Gray8);
  if (out.isNull())
    return {};
  constexpr int rowBytes = MacPaintWidth / 8;
  uint8_t packed[rowBytes];
  for (int y = 0; y < MacPaintHeight; ++y) {
    // A truncated file leaves the rest of the picture white.
    std::size_t n = PackBits::Decode(data, size, at, packed, rowBytes);
    for (; n < std::size_t(rowBytes); ++n)
      packed[n] = 0;
    // The top bit is the leftmost pixel, so x = 10 tests 0x20 in byte 1.
    uint8_t* row = out.mutableRow(y);
    for (int x = 0; x < MacPaintWidth; ++x)
      row[x] = packed[x / 8] & (0x80 >> (x % 8)) ? 0 : 255;
  }
  return out;
}

bool BitmapDecoders::IsMacPaint(const uint8_t* data, std::size_t size) {
  if (!data || size <= 512)
    return false;
  const uint32_t version =
      uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3];
  if (version > 3)
    return false;
  constexpr int rowBytes = MacPaintWidth / 8;
  std::size_t at = 512;
  int rows = 0;
  for (; rows < MacPaintHeight && at < size; ++rows) {
    int filled = 0;
    while (filled < rowBytes) {
      // Data that ends inside a row is accepted if a full row came before it.
      if (at >= size)
        return rows > 0;
      const int8_t flag = static_cast<int8_t>(data[at++]);
      // A flag of 0 to 127 announces flag + 1 literal bytes, -1 to -127 one byte repeated 1 - flag
      // times, and -128 nothing. A blank row can thus be -71 and a single byte, 72 in all.
      const int count = flag >= 0 ? flag + 1 : flag == -128 ? 0 : 1 - flag;
      if (filled + count > rowBytes)
        return false;
      filled += count;
      at += flag >= 0 ? std::size_t(count) : flag == -128 ? 0 : 1;
    }
  }
  return rows > 0;
}
