// Image files from outside: recognition, headers, metadata, decoding and
// thumbnails of every readable format. The seed corpus in
// corpus/fuzz_image_reader holds a small file of each, and TIFFs of every
// layout (strips, tiles, planes, JPEG, LZW, Deflate, fax, CMYK, CIELab,
// palette with alpha, premultiplied alpha, 12- to 32-bit and float samples,
// signed, BigTIFF, tiny files stating huge pictures).
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The name hint lets the formats without a signature be reached too.
  static const char* const kHints[] = {"", "x.tga", "x.pntg", "x.nef", "x.xbm", "x.pct"};
  const std::string hint = size > 0 ? kHints[data[0] % 6] : "";
  return FuzzImageBytes(std::string(reinterpret_cast<const char*>(data), size), hint);
}
