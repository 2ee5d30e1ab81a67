// Shared body of the image reader targets: bytes opened as an image file,
// then every image's properties, pixels and a thumbnail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/imageio/ImageReader.h"

inline int FuzzImageBytes(std::string bytes, const std::string& hint) {
  // No program runs: what an EPS file says is checked, and Ghostscript, an
  // outside program, is not found.
  static const bool noPrograms = ::setenv("PATH", "", 1) == 0;
  (void)noPrograms;
  auto reader = ImageReader::Open(EncodedSource::FromBytes(std::move(bytes), hint));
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

// The bytes with magic in front when they do not begin with one of the
// magics given, so that every input goes down one reader.
inline std::string WithMagic(const uint8_t* data, size_t size, const std::string& magic,
                             std::initializer_list<std::string> others = {}) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.compare(0, magic.size(), magic) == 0)
    return bytes;
  for (const std::string& m : others)
    if (bytes.compare(0, m.size(), m) == 0)
      return bytes;
  return magic + bytes;
}
