// JPEG through libjpeg-turbo directly: the header facts, full and reduced-size
// decoding (1/2, 1/4, 1/8 during the inverse DCT, for thumbnails) straight
// into the pixel layout of the images, and encoding without a repack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/imageio/PixelBuffer.h"

namespace JpegCodec {

struct Header {
  int width = 0;
  int height = 0;
  int components = 0;
  bool cmyk = false;
  bool gray = false;
  bool progressive = false;
  bool arithmetic = false; // arithmetic coding rather than Huffman's
  bool jfif = false;
  int jfifMajor = 0;
  int jfifMinor = 0;
  int densityUnit = 0; // 0 aspect only, 1 per inch, 2 per cm
  int xDensity = 0;
  int yDensity = 0;
  bool complete = false; // the end-of-image marker is there
  std::string icc;       // the embedded ICC profile, or empty
};

bool ReadHeader(const uint8_t* data, std::size_t size, Header& out);
// Whether a file of fileBytes can hold the picture its header states: every
// 8x8 block of a full-resolution component takes a bit at least, so fewer
// bytes are a file cut short or a few bytes stating a huge picture (checked
// with room to spare, and not for arithmetic coding, which can take less).
bool CanHold(const Header& h, uint64_t fileBytes);
// Whether the last 4096 bytes of a file hold the end-of-image marker.
bool HasEndMarker(const uint8_t* data, std::size_t size);
// The length of the markers that open a file, through its first scan
// header: everything ReadHeader and the metadata read. More than size when
// the bytes stop before that length (at least that many are needed), 0 when
// they are not a plain run of marker segments. visit, when given, sees each
// segment on the way: its marker, the offset of its two length bytes and the
// length they hold (which counts them; the segment may run past size).
using SegmentVisitor = std::function<void(uint8_t marker, std::size_t at, std::size_t length)>;
std::size_t HeaderLength(const uint8_t* data, std::size_t size, const SegmentVisitor& visit = {});
// Decodes at 1/scaleDenom (1, 2, 4 or 8) of the full size: grey files give
// Gray8, all others BGRX8. Null on a fatal error; a truncated file gives what
// was there, the rest grey. With inks, a CMYK file keeps its inks for a
// profile to convert, C, M, Y and K (0 no ink) in the four bytes of each
// pixel, and *inks says whether the file was one.
PixelBuffer Decode(const uint8_t* data, std::size_t size, int scaleDenom = 1, bool* inks = nullptr);
// Reads up to n bytes from offset into into; fewer at the end, 0 past it.
using ReadFunction = std::function<std::size_t(uint64_t offset, uint8_t* into, std::size_t n)>;
// The same decode over bytes read piece by piece, so that the whole file is
// never held at once.
PixelBuffer Decode(const ReadFunction& read, int scaleDenom = 1, bool* inks = nullptr);
// The largest reduction whose longer side still reaches minLongSide.
int ScaleDenomFor(int width, int height, int minLongSide);

struct EncodeOptions {
  int quality = 90; // 1 to 100
  double dpiX = 0;  // 0 writes no density
  double dpiY = 0;
  std::string icc;
  // Huffman tables made for the picture: a few percent fewer bytes for a
  // second pass over its blocks; such a picture is never encoded in strips.
  bool optimizeCoding = false;
};
// Gray8 and the 8-bit colour layouts are encoded as they are; others are
// converted first. Alpha is dropped. Large pictures at full colour
// resolution (and grey ones) are encoded in strips on all cores, into the
// same file byte for byte.
bool Encode(const PixelBuffer& pixels, const EncodeOptions& options, std::string& out,
            std::string* error = nullptr);

} // namespace JpegCodec
