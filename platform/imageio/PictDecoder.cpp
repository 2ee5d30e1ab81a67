/*
 * Decodes the raster parts of a QuickDraw picture onto a white BGRX8 page. ReadPage finds the
 * version, the page rectangle and the first opcode; Walk then steps through the opcodes, hands
 * bitmaps to DrawBits and QuickTime data to DrawQuickTime, and asks SkipLength how far to jump
 * over the rest. Both drawers end in Canvas::draw, which scales and blends. ReadHeader and Decode
 * share this Walk, the first with a dry canvas that has no pixels, and both fail if Canvas::drawn
 * is still false afterwards. A short read stays recorded in Reader::ok until a caller checks it.
 */
#include "platform/imageio/PictDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "platform/imageio/JpegCodec.h"
#include "platform/imageio/PackBits.h"

namespace {

// Corners are signed 16-bit numbers, so a side can come to 65535 (32767 minus -32768); sides above
// this limit are refused for pages and pixel maps alike.
constexpr int kMaxSide = 32767;
constexpr int kMaxOpcodes = 1 << 20;

// Big-endian reads that never pass the end; a short read clears ok.
struct Reader {
  const uint8_t* d;
  std::size_t n;
  std::size_t at;
  bool ok = true;

  // Compares count with n - at, because at + count could wrap for a huge count; the test at <= n
  // keeps the subtraction itself from wrapping.
  bool has(std::size_t count) const { return ok && at <= n && count <= n - at; }
  unsigned u8() {
    if (!has(1))
      return ok = false, 0;
    return d[at++];
  }
  unsigned u16() {
    if (!has(2))
      return ok = false, 0;
    const unsigned v = unsigned(d[at]) << 8 | d[at + 1];
    at += 2;
    return v;
  }
  int s16() { return int(int16_t(uint16_t(u16()))); }
  uint32_t u32() {
    const uint32_t hi = u16();
    return hi << 16 | u16();
  }
  void skip(std::size_t count) {
    if (!has(count))
      ok = false, at = n;
    else
      at += count;
  }
};

struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

Rect ReadRect(Reader& r) {
  Rect q;
  q.top = r.s16();
  q.left = r.s16();
  q.bottom = r.s16();
  q.right = r.s16();
  return q;
}

// Where the picture begins: behind the 512-byte file header, or at once.
bool VersionAt(const uint8_t* d, std::size_t n, std::size_t at, bool& v2) {
  // Sixteen bytes cover the size word, the frame, the version 2 opcode and the opcode after it.
  // Recognise relies on this when it reads d[526] and d[527] without a check of its own.
  if (n < at + 16)
    return false;
  const uint8_t* p = d + at + 10;
  if (p[0] == 0x00 && p[1] == 0x11 && p[2] == 0x02 && p[3] == 0xFF) {
    v2 = true;
    return true;
  }
  if (p[0] == 0x11 && p[1] == 0x01) {
    v2 = false;
    return true;
  }
  return false;
}

// The header's width and height are those of space, which is the frame or, with an extended
// header, its source rectangle. The opcodes offset counts from the start of the data, not of the
// picture.
struct Page {
  PictDecoder::Header header;
  Rect space; // the coordinates the opcodes draw in
  bool v2 = false;
  std::size_t opcodes = 0;
};

bool ReadPage(const uint8_t* d, std::size_t n, Page& page) {
  std::size_t start = 0;
  if (!VersionAt(d, n, 512, page.v2)) {
    if (!VersionAt(d, n, 0, page.v2))
      return false;
  } else {
    start = 512;
  }
  Reader r{d, n, start + 2};
  const Rect frame = ReadRect(r);
  page.space = frame;
  r.skip(page.v2 ? 4 : 2);
  // The header opcode 0x0C00 takes 26 bytes, 2 for itself and 24 of data. Both branches must
  // consume just that: 2 + 2 + 2 + 8 + 8 + 4, or 2 + 2 + 22.
  if (page.v2 && r.has(28) && d[r.at] == 0x0C && d[r.at + 1] == 0x00) {
    r.skip(2);
    const int version = r.s16();
    if (version == -2) {
      r.skip(2);
      // Resolutions are 16.16 fixed point: 0x00480000 is 4718592, which over 65536 gives 72.
      const double hRes = r.u32() / 65536.0, vRes = r.u32() / 65536.0;
      const Rect source = ReadRect(r);
      r.skip(4);
      if (hRes > 0 && vRes > 0 && source.width() > 0 && source.height() > 0) {
        page.header.dpiX = hRes;
        page.header.dpiY = vRes;
        page.space = source;
      }
    } else {
      r.skip(22); // reserved, a fixed-point frame, reserved
    }
  }
  if (!r.ok)
    return false;
  page.opcodes = r.at;
  page.header.start = start;
  page.header.width = page.space.width();
  page.header.height = page.space.height();
  return page.header.width > 0 && page.header.height > 0 && page.header.width <= kMaxSide &&
         page.header.height <= kMaxSide &&
         std::size_t(page.header.width) * std::size_t(page.header.height) * 4 <=
             PixelBuffer::MaxBytes;
}

// The page being drawn: white, with pixel maps that carry alpha laid over it.
// A dry canvas only follows the opcodes, to tell whether they can be drawn.
struct Canvas {
  PixelBuffer pixels;
  Rect space;
  bool dry = false;
  // Set once something could be drawn, on a dry canvas too; without it ReadHeader and Decode
  // report failure.
  bool drawn = false;

  // Copies a decoded source (rows of 0xAARRGGBB) from its rectangle into dst.
  void draw(const std::vector<uint32_t>& src, int srcWidth, int srcHeight, Rect from, Rect to,
            bool withAlpha) {
    // Clipping from to the source keeps sy and sx inside src. The rectangle to stays whole because
    // the scale is taken from its full size; only the loops are clipped to the page.
    from.left = std::max(from.left, 0), from.top = std::max(from.top, 0);
    from.right = std::min(from.right, srcWidth), from.bottom = std::min(from.bottom, srcHeight);
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0)
      return;
    drawn = true;
    // A dry canvas has no pixels, and DrawBits gives it a src of a single row, so nothing below
    // may run for it.
    if (dry)
      return;
    for (int y = std::max(to.top, space.top); y < std::min(to.bottom, space.bottom); ++y) {
      // Scales by picking source rows: 2 rows spread over 4 give 0, 0, 1, 1. The product is taken
      // in 64 bits because two sides of up to 65535 overflow an int.
      const int sy = from.top + int(int64_t(y - to.top) * from.height() / to.height());
      uint8_t* row = pixels.mutableRow(y - space.top);
      for (int x = std::max(to.left, space.left); x < std::min(to.right, space.right); ++x) {
        const int sx = from.left + int(int64_t(x - to.left) * from.width() / to.width());
        const uint32_t c = src[std::size_t(sy) * std::size_t(srcWidth) + std::size_t(sx)];
        uint8_t* px = row + std::size_t(x - space.left) * 4;
        // Channel k comes from bits 8k of c, which puts B, G, R in memory order. Adding 127 rounds
        // to nearest: black at alpha 128 over white gives (0 + 255 * 127 + 127) / 255 = 127.
        const unsigned a = withAlpha ? c >> 24 : 255;
        for (int k = 0; k < 3; ++k)
          px[k] = uint8_t((((c >> (8 * k)) & 0xFF) * a + px[k] * (255 - a) + 127) / 255);
        px[3] = 255;
      }
    }
  }
};

// The defaults describe a plain 1-bit bitmap, whose header ends after bounds, so ReadPixMapHeader
// leaves them standing for it.
struct PixMap {
  int rowBytes = 0;
  Rect bounds;
  int packType = 0;
  int pixelSize = 1;
  int cmpCount = 1;
  bool isPixMap = false;
};

// PackBits over 16-bit words (pack type 3); the bytes written.
std::size_t UnpackWords(const uint8_t* d, std::size_t end, std::size_t at,
                        std::vector<uint8_t>& out) {
  std::size_t n = 0;
  while (n + 2 <= out.size() && at < end) {
    // A flag of 2 copies the next 3 words, -3 repeats the next word 4 times, and -128 does
    // nothing. Both loops also stop at the size of out, so an overlong run is cut.
    const int8_t flag = static_cast<int8_t>(d[at++]);
    if (flag >= 0) {
      for (int i = 0; i <= flag && n + 2 <= out.size() && at + 2 <= end; ++i, at += 2, n += 2)
        out[n] = d[at], out[n + 1] = d[at + 1];
    } else if (flag != -128) {
      if (at + 2 > end)
        break;
      for (int i = 0; i < 1 - flag && n + 2 <= out.size(); ++i, n += 2)
        out[n] = d[at], out[n + 1] = d[at + 1];
      at += 2;
    }
  }
  return n;
}

// One packed row behind its byte count (a word, or a byte), unpacked into
// row over bytes or over 16-bit words; the bytes it gave, or -1 when its
// count passes the data.
long PackedRow(Reader& r, bool wordCount, bool wordRuns, std::vector<uint8_t>& row) {
  const std::size_t count = wordCount ? r.u16() : r.u8();
  if (!r.has(count))
    return -1;
  // Unpacking moves only this copy. The reader then steps by the stated count, so a row that
  // unpacks short or long does not shift the start of the next one.
  std::size_t at = r.at;
  const std::size_t made = wordRuns
                               ? UnpackWords(r.d, r.at + count, at, row)
                               : PackBits::Decode(r.d, r.at + count, at, row.data(), row.size());
  r.skip(count);
  return long(made);
}

// Whether the byte counts of a pixel map's packed rows are words. QuickDraw
// makes them words for rows of more than 250 bytes, but some writers
// (ImageMagick) go by the bytes a row unpacks to: the other width is taken
// where only it brings every row out of the data with the need bytes its
// pixels take.
bool WordCounts(const Reader& at, int rowBytes, bool wordRuns, int rows, std::size_t rowOut,
                std::size_t need) {
  // Each trial works on a copy of the reader, so the caller still stands before the first row
  // afterwards.
  auto fits = [&](bool words) {
    Reader r = at;
    std::vector<uint8_t> row(rowOut);
    for (int y = 0; y < rows; ++y)
      if (PackedRow(r, words, wordRuns, row) < long(need))
        return false;
    return true;
  };
  // A 32-bit map 80 pixels wide has rowBytes 320, which states words; with three planes its rows
  // unpack to 240 bytes, and a writer going by that uses byte counts. If neither width fits, the
  // stated one stands.
  const bool stated = rowBytes > 250;
  return fits(stated) || !fits(!stated) ? stated : !stated;
}

// A row of a pixel map: packed behind its byte count, or as it is (rowBytes
// bytes, of which the first wantBytes are kept).
bool ReadRow(Reader& r, bool packed, bool wordCount, int rowBytes, std::vector<uint8_t>& row,
             int wantBytes) {
  row.assign(std::size_t(wantBytes), 0);
  if (packed)
    return PackedRow(r, wordCount, false, row) >= 0;
  const std::size_t take = std::size_t(std::min(rowBytes, wantBytes));
  if (!r.has(std::size_t(rowBytes)))
    return false;
  std::copy_n(r.d + r.at, take, row.begin());
  r.skip(std::size_t(rowBytes));
  return true;
}

// The top bit of the row word marks a pixel map and the mask strips the two highest bits: 0x8140
// is a pixel map with rows of 0x140 = 320 bytes. Returns false for empty or oversized bounds as
// well as for a short read.
bool ReadPixMapHeader(Reader& r, PixMap& pm, bool direct) {
  pm.rowBytes = int(r.u16());
  pm.isPixMap = direct || (pm.rowBytes & 0x8000) != 0;
  pm.rowBytes &= 0x3FFF;
  pm.bounds = ReadRect(r);
  if (pm.isPixMap) {
    r.skip(2); // pmVersion
    pm.packType = int(r.u16());
    r.skip(4 + 4 + 4); // packSize, hRes, vRes
    r.skip(2);         // pixelType
    pm.pixelSize = int(r.u16());
    pm.cmpCount = int(r.u16());
    r.skip(2 + 4 + 4 + 4); // cmpSize, planeBytes, pmTable, pmReserved
  }
  const int w = pm.bounds.width(), h = pm.bounds.height();
  return r.ok && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         std::size_t(w) * std::size_t(h) * 4 <= PixelBuffer::MaxBytes;
}

// Fields are read strictly in stored order, up to the rows. Pixels gather in src and reach the
// canvas only after the last row, so a map cut off midway draws nothing, and the false returned
// ends the walk. A dry canvas goes through the same unpacking.
bool DrawBits(Reader& r, Canvas& canvas, bool packed, bool region, bool direct) {
  if (direct)
    r.skip(4); // base address
  PixMap pm;
  if (!ReadPixMapHeader(r, pm, direct))
    return false;
  std::vector<uint32_t> palette;
  if (pm.isPixMap && !direct) {
    r.skip(4);
    const unsigned flags = r.u16();
    // The table stores its entry count less one; 65535 becomes 65536 here and fails the limit
    // below.
    const unsigned size = r.u16() + 1;
    if (!r.ok || size > 256 || !r.has(std::size_t(size) * 8))
      return false;
    // Filling 256 slots gives an entry to each index of up to 8 bits; those the table does not
    // list are opaque black.
    palette.assign(256, 0xFF000000u);
    for (unsigned i = 0; i < size; ++i) {
      const unsigned value = r.u16();
      const uint32_t red = r.u16() >> 8, green = r.u16() >> 8, blue = r.u16() >> 8;
      palette[(flags & 0x8000) ? i : (value & 0xFF)] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
  }
  const Rect from = ReadRect(r), to = ReadRect(r);
  r.skip(2); // transfer mode
  // The region's size word counts itself, so 10 leaves 8 bytes to skip. Raising a smaller size to
  // 2 keeps the subtraction from wrapping.
  if (region)
    r.skip(std::max<std::size_t>(r.u16(), 2) - 2);
  if (!r.ok)
    return false;
  const int width = pm.bounds.width(), height = pm.bounds.height();
  const int bits = pm.isPixMap ? pm.pixelSize : 1;
  if ((bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 32) ||
      (pm.isPixMap && bits <= 8 && palette.empty()))
    return false;
  // No packing makes more than 128 bytes of 2, so a small file cannot ask for
  // a large pixel map.
  const uint64_t rowBytes = bits == 32 ? uint64_t(width) * 4 : uint64_t(pm.rowBytes);
  if (pm.rowBytes == 0 || uint64_t(r.n - r.at) * 64 < rowBytes * uint64_t(height))
    return false;
  // Direct pixels of pack type 1 or narrow rows: whole pixels; 2: three
  // bytes a pixel; 4 (the default): one packed plane per component, alpha
  // first of four. 16-bit ones packed as words unless of pack type 1.
  const int packType = pm.rowBytes < 8 ? 1 : pm.packType == 0 ? 4 : pm.packType;
  const int planes = pm.cmpCount == 4 ? 4 : 3;
  const bool counted = bits == 32   ? packType == 4
                       : bits == 16 ? pm.rowBytes >= 8 && pm.packType != 1
                                    : packed && pm.rowBytes >= 8;
  const std::size_t w = std::size_t(width);
  const std::size_t rowOut = bits == 32   ? w * std::size_t(planes)
                             : bits == 16 ? w * 2
                                          : std::size_t(pm.rowBytes);
  // Indexed rows need only the bytes that hold pixels, not the padding: 10 pixels of 4 bits need 5
  // bytes even where rowBytes is 6.
  const bool wordCounts =
      counted && WordCounts(r, pm.rowBytes, bits == 16, height, rowOut,
                            bits <= 8 ? (w * std::size_t(bits) + 7) / 8 : rowOut);
  // A dry canvas reuses one row for the whole map. White is what remains where an indexed row has
  // fewer bytes than the width calls for.
  std::vector<uint32_t> src(std::size_t(width) * std::size_t(canvas.dry ? 1 : height), 0xFFFFFFFFu);
  std::vector<uint8_t> row;
  bool alpha = false, anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    uint32_t* out = src.data() + (canvas.dry ? 0 : std::size_t(y) * std::size_t(width));
    if (bits == 32) {
      if (packType == 4) {
        if (!ReadRow(r, true, wordCounts, pm.rowBytes, row, width * planes))
          return false;
        for (int x = 0; x < width; ++x) {
          const std::size_t i = std::size_t(x);
          const uint32_t a = planes == 4 ? row[i] : 255;
          // The colour planes start at c, behind the alpha plane if there is one. With width 2 and
          // four planes the row is A0 A1 R0 R1 G0 G1 B0 B1, and pixel 1 takes bytes 1, 3, 5 and 7.
          const std::size_t c = planes == 4 ? w : 0;
          out[x] = a << 24 | uint32_t(row[c + i]) << 16 | uint32_t(row[c + w + i]) << 8 |
                   row[c + 2 * w + i];
          alpha = alpha || planes == 4;
          anyAlpha = anyAlpha || (planes == 4 && a != 0);
        }
      } else if (packType == 2) {
        if (!ReadRow(r, false, false, width * 3, row, width * 3))
          return false;
        for (int x = 0; x < width; ++x)
          out[x] = 0xFF000000u | uint32_t(row[std::size_t(x) * 3]) << 16 |
                   uint32_t(row[std::size_t(x) * 3 + 1]) << 8 | row[std::size_t(x) * 3 + 2];
      } else {
        if (!ReadRow(r, false, false, pm.rowBytes, row, width * 4))
          return false;
        for (int x = 0; x < width; ++x) {
          const uint8_t* p = row.data() + std::size_t(x) * 4;
          const uint32_t a = pm.cmpCount == 4 ? p[0] : 255;
          out[x] = a << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
          alpha = alpha || pm.cmpCount == 4;
          anyAlpha = anyAlpha || (pm.cmpCount == 4 && a != 0);
        }
      }
      continue;
    }
    if (bits == 16) {
      row.assign(std::size_t(width) * 2, 0);
      if (counted) {
        if (PackedRow(r, wordCounts, true, row) < 0)
          return false;
      } else if (!ReadRow(r, false, false, pm.rowBytes, row, width * 2)) {
        return false;
      }
      for (int x = 0; x < width; ++x) {
        const unsigned v = unsigned(row[std::size_t(x) * 2]) << 8 | row[std::size_t(x) * 2 + 1];
        // Repeating the top bits at the bottom stretches 5 bits over the full 8-bit range: 31
        // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
        auto five = [](unsigned c) { return uint32_t((c << 3) | (c >> 2)); };
        out[x] = 0xFF000000u | five((v >> 10) & 31) << 16 | five((v >> 5) & 31) << 8 | five(v & 31);
      }
      continue;
    }
    if (!ReadRow(r, counted, wordCounts, pm.rowBytes, row, pm.rowBytes))
      return false;
    for (int x = 0; x < width; ++x) {
      const int bit = x * bits;
      if (bit / 8 >= pm.rowBytes)
        break;
      // Pixels fill a byte from its high bits down. At 2 bits, pixel 5 starts at bit 10, so it is
      // byte 1 shifted right by 8 - 2 - 2 = 4.
      const unsigned index =
          (row[std::size_t(bit / 8)] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (!pm.isPixMap)
        out[x] = index ? 0xFF000000u : 0xFFFFFFFFu;
      else
        out[x] = palette[index];
    }
  }
  // Many writers leave the fourth component empty: such pixels are opaque.
  if (alpha && !anyAlpha)
    for (uint32_t& c : src)
      c |= 0xFF000000u;
  // The source rectangle uses the coordinates of bounds, whose corner need not be 0: with
  // bounds.top 10, a from.top of 12 means row 2 of src.
  Rect local = from;
  local.top -= pm.bounds.top, local.bottom -= pm.bounds.top;
  local.left -= pm.bounds.left, local.right -= pm.bounds.left;
  canvas.draw(src, width, height, local, to, alpha && anyAlpha);
  return true;
}

// The JPEG inside a QuickTime opcode, drawn over the whole page.
void DrawQuickTime(const uint8_t* d, std::size_t begin, std::size_t end, Canvas& canvas) {
  static const uint8_t soi[] = {0xFF, 0xD8, 0xFF};
  // The data before the JPEG is not parsed; the first match of these three bytes is taken as its
  // start. Without a match the opcode draws nothing and the walk goes on.
  const uint8_t* at = std::search(d + begin, d + end, soi, soi + 3);
  if (at == d + end)
    return;
  JpegCodec::Header h;
  if (!JpegCodec::ReadHeader(at, std::size_t(d + end - at), h) ||
      !JpegCodec::CanHold(h, std::size_t(d + end - at)))
    return;
  if (canvas.dry) {
    canvas.drawn = true;
    return;
  }
  const PixelBuffer jpeg = JpegCodec::Decode(at, std::size_t(d + end - at));
  if (jpeg.isNull() || jpeg.layout() != PixelBuffer::Layout::BGRX8)
    return;
  // Canvas::draw expects rows without gaps, while the buffer's rows may be padded, hence a copy
  // row by row.
  std::vector<uint32_t> src(std::size_t(jpeg.width()) * std::size_t(jpeg.height()));
  for (int y = 0; y < jpeg.height(); ++y)
    std::memcpy(src.data() + std::size_t(y) * std::size_t(jpeg.width()), jpeg.row(y),
                std::size_t(jpeg.width()) * 4);
  for (uint32_t& c : src)
    c |= 0xFF000000u;
  canvas.draw(src, jpeg.width(), jpeg.height(), Rect{0, 0, jpeg.height(), jpeg.width()},
              canvas.space, false);
}

// The data length of an opcode that draws nothing here; -1 when unknown.
long SkipLength(unsigned op, Reader& r, bool v2) {
  // Data bytes by opcode. -2 marks a region, whose size is read from the data; -3 marks a length
  // not worked out here, which ends the walk.
  static const std::array<int8_t, 0x24> fixed = {
      0,  -2, 8,  2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4, 8, 2,
      -3, -3, -3, 2, 2, 0, 0, 0, 6, 6, 0, 6, 0, 6, 8, 4, 6, 2,
  };
  if (op < fixed.size()) {
    const int f = fixed[op];
    if (f >= 0)
      return op == 0x0011 && !v2 ? 1 : f;
    if (f == -2) { // a region: its size word counts itself
      const std::size_t at = r.at;
      const long size = long(r.u16());
      r.at = at;
      return size >= 10 ? size : -1;
    }
    return -1; // pixel patterns
  }
  // Only peeks at the word and puts the position back, since Walk skips the returned length from
  // the start of the data. The word does not count its own 2 bytes: 6 gives 8.
  auto lengthWord = [&]() -> long {
    const std::size_t at = r.at;
    const long size = long(r.u16());
    r.at = at;
    return r.ok ? size + 2 : -1;
  };
  auto lengthLong = [&]() -> long {
    const std::size_t at = r.at;
    const long size = long(r.u32());
    r.at = at;
    return r.ok ? size + 4 : -1;
  };
  // Counts the fixed bytes before the text, its length byte and its characters: 4 before and a
  // length byte of 5 give 10.
  auto text = [&](std::size_t before) -> long {
    if (!r.has(before + 1))
      return -1;
    return long(before + 1 + r.d[r.at + before]);
  };
  if (op >= 0x24 && op <= 0x27)
    return lengthWord();
  if (op == 0x28)
    return text(4);
  if (op == 0x29 || op == 0x2A)
    return text(1);
  if (op == 0x2B)
    return text(2);
  if (op >= 0x2C && op <= 0x2F)
    return lengthWord();
  if (op >= 0x30 && op <= 0x37)
    return 8;
  if (op >= 0x38 && op <= 0x3F)
    return 0;
  if (op >= 0x40 && op <= 0x47)
    return 8;
  if (op >= 0x48 && op <= 0x4F)
    return 0;
  if (op >= 0x50 && op <= 0x57)
    return 8;
  if (op >= 0x58 && op <= 0x5F)
    return 0;
  if (op >= 0x60 && op <= 0x67)
    return 12;
  if (op >= 0x68 && op <= 0x6F)
    return 4;
  // Unlike in lengthWord, the size here includes its own 2 bytes, so a value below 2 is refused.
  if ((op >= 0x70 && op <= 0x77) || (op >= 0x80 && op <= 0x87)) {
    const std::size_t at = r.at;
    const long size = long(r.u16());
    r.at = at;
    return r.ok && size >= 2 ? size : -1;
  }
  if ((op >= 0x78 && op <= 0x7F) || (op >= 0x88 && op <= 0x8F))
    return 0;
  if ((op >= 0x92 && op <= 0x97) || (op >= 0x9C && op <= 0x9F) || (op >= 0xA2 && op <= 0xAF))
    return lengthWord();
  if (op == 0xA0)
    return 2;
  if (op == 0xA1) {
    if (!r.has(4))
      return -1;
    return 4 + long(unsigned(r.d[r.at + 2]) << 8 | r.d[r.at + 3]);
  }
  if (op >= 0xB0 && op <= 0xCF)
    return 0;
  if (op >= 0xD0 && op <= 0xFE)
    return lengthLong();
  // The high byte counts data words: 0x0C00 gives 12 * 2 = 24 bytes, the same length ReadPage
  // consumes for that opcode.
  if (op >= 0x100 && op <= 0x7FFF)
    return long(op >> 8) * 2;
  if (op >= 0x8000 && op <= 0x80FF)
    return 0;
  return lengthLong();
}

// Follows the opcodes of the page, drawing them unless the canvas is dry.
void Walk(const uint8_t* d, std::size_t n, const Page& page, Canvas& canvas) {
  canvas.space = page.space;
  Reader r{d, n, page.opcodes};
  const std::size_t origin = page.header.start;
  for (int count = 0; count < kMaxOpcodes && r.ok && r.at < n; ++count) {
    // Version 2 opcodes start at even offsets from the picture's start, so odd-sized data, such as
    // 5 bytes of text, is followed by one byte of padding.
    if (page.v2 && (r.at - origin) % 2 != 0)
      r.skip(1);
    const unsigned op = page.v2 ? r.u16() : r.u8();
    if (!r.ok || op == 0x00FF)
      break;
    // A break inside the switch leaves only the switch, so this flag carries a failure out to the
    // loop.
    bool drew = true;
    switch (op) {
    case 0x0090:
    case 0x0091:
    case 0x0098:
    case 0x0099:
      drew = DrawBits(r, canvas, op >= 0x0098, op & 1, false);
      break;
    case 0x009A:
    case 0x009B:
      drew = DrawBits(r, canvas, true, op & 1, true);
      break;
    case 0x8200: {
      const uint32_t length = r.u32();
      if (!r.has(length)) {
        drew = false;
        break;
      }
      DrawQuickTime(d, r.at, r.at + length, canvas);
      r.skip(length);
      break;
    }
    default: {
      const long length = SkipLength(op, r, page.v2);
      if (length < 0 || !r.has(std::size_t(length)))
        drew = false;
      else
        r.skip(std::size_t(length));
      break;
    }
    }
    // An opcode that cannot be read ends the picture; what was drawn stays.
    if (!drew)
      break;
  }
}

PixelBuffer DecodeUnguarded(const uint8_t* d, std::size_t n) {
  Page page;
  if (!d || !ReadPage(d, n, page))
    return {};
  Canvas canvas;
  canvas.pixels =
      PixelBuffer::Allocate(page.header.width, page.header.height, PixelBuffer::Layout::BGRX8);
  // ReadPage limits the unpadded size, but Allocate counts padded rows, so a page can pass there
  // and be refused here: at 32765 by 16385, rows grow from 131060 to 131072 bytes and the total
  // passes MaxBytes.
  if (canvas.pixels.isNull())
    return {};
  for (int y = 0; y < canvas.pixels.height(); ++y)
    std::memset(canvas.pixels.mutableRow(y), 0xFF, std::size_t(canvas.pixels.width()) * 4);
  Walk(d, n, page, canvas);
  if (!canvas.drawn)
    return {};
  return canvas.pixels;
}

} // namespace

bool PictDecoder::Recognise(const uint8_t* d, std::size_t n, bool strict) {
  // Version 2 behind the file header, with its header opcode, is specific
  // enough to tell a PICT whatever its name.
  bool v2 = false;
  if (VersionAt(d, n, 512, v2) && v2 && d[526] == 0x0C && d[527] == 0x00)
    return true;
  return !strict && (VersionAt(d, n, 512, v2) || VersionAt(d, n, 0, v2));
}

bool PictDecoder::ReadHeader(const uint8_t* d, std::size_t n, Header& out) {
  Page page;
  if (!d || !ReadPage(d, n, page))
    return false;
  Canvas dry;
  dry.dry = true;
  try {
    Walk(d, n, page, dry);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!dry.drawn)
    return false;
  // Written only on success; a failed call leaves the caller's header as it was.
  out = page.header;
  return true;
}

PixelBuffer PictDecoder::Decode(const uint8_t* d, std::size_t n) {
  try {
    return DecodeUnguarded(d, n);
  } catch (const std::bad_alloc&) {
    return {};
  }
}
