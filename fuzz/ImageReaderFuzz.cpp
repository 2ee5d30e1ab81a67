// Image files from outside: recognition, headers, metadata, decoding and
// thumbnails of every readable format. The seed corpus in
// corpus/fuzz_image_reader holds a small file of each, and TIFFs of every
// layout (strips, tiles, planes, JPEG, LZW, Deflate, fax, CMYK, CIELab,
// palette with alpha, premultiplied alpha, 16-bit, signed, BigTIFF).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/imageio/ImageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // No program runs: what an EPS file says is checked, and Ghostscript, an
  // outside program, is not found.
  static const bool noPrograms = ::setenv("PATH", "", 1) == 0;
  (void)noPrograms;
  // The name hint lets the formats without a signature be reached too.
  static const char* const kHints[] = {"", "x.tga", "x.pntg", "x.nef", "x.xbm", "x.pct"};
  const std::string hint = size > 0 ? kHints[data[0] % 6] : "";
  auto reader = ImageReader::Open(
      EncodedSource::FromBytes(std::string(reinterpret_cast<const char*>(data), size), hint));
  reader->fileProperties();
  for (int i = 0; i < reader->count() && i < 4; ++i) {
    reader->statusAt(i);
    reader->propertiesAt(i);
    const auto header = reader->headerAt(i);
    // Headers may ask for gigabytes; the fuzzer's memory limit is not the point.
    if (!header || int64_t(header->width) * header->height > 4 << 20)
      continue;
    reader->decode(i);
    ImageReader::ThumbnailOptions o;
    o.maxPixelSize = 64;
    o.fromImageIfAbsent = true;
    o.withTransform = true;
    reader->thumbnail(i, o);
  }
  return 0;
}
