// TGA files read as OpenImageIO's plug-in reads their headers: the header,
// the footer of a version 2 file and the texts of its extension area, so
// that the program lists a file without loading the codec's libraries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imageio/OiioCodec.h"

namespace TgaHeader {

// The picture as the plug-in describes it; false where it refuses the file
// (a kind, depth or colour map it does not read, a header or extension area
// cut short, a picture of no pixels or larger than an image may be).
bool Read(const uint8_t* d, std::size_t n, OiioCodec::ImageInfo& info);

// The fields of the header (its first 18 bytes) that state the picture.
struct Fields {
  unsigned idLength = 0, mapType = 0, kind = 0, mapLength = 0, mapBits = 0, width = 0, height = 0,
           bits = 0, attributes = 0;
  bool runLength() const { return kind >= 9 && kind <= 11; }
  // Where the pixels start, after the image's id and colour map.
  uint64_t dataStart() const;
};
// False for a file shorter than the header.
bool ReadFields(const uint8_t* d, std::size_t n, Fields& f);

} // namespace TgaHeader
