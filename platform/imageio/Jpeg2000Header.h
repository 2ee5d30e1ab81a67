// JPEG 2000 files read as OpenJPEG reads them, without decoding them: the
// boxes of a JP2 file and the picture of its first codestream, described as
// OpenImageIO's plug-in describes it once OpenJPEG has decoded the whole
// file (which its plug-in does as it opens one), so that the program reads a
// file's header without running the decoder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imageio/OiioCodec.h"

namespace Jpeg2000Header {

// One box of a JP2 file: where it starts, where its content starts and where
// it ends, and its type.
struct Box {
  std::size_t start = 0, content = 0, end = 0;
  uint32_t type = 0;
};
constexpr uint32_t Tag(const char (&t)[5]) {
  return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 |
         uint32_t(uint8_t(t[2])) << 8 | uint32_t(uint8_t(t[3]));
}
// The box at at, which must end by end.
bool BoxAt(const uint8_t* d, std::size_t at, std::size_t end, Box& box);
// The first box of a type among those in [from, end).
bool Find(const uint8_t* d, std::size_t from, std::size_t end, uint32_t type, Box& out);

enum class Verdict {
  kRead,
  // The header is damaged, or states a picture larger than an image may be
  // or more tiles than its codestream can hold (a tile-part's markers each).
  kDamagedOrHuge,
  // The plug-in refuses the picture (components other than one, three or four).
  kRefused,
};
// The picture a JPEG 2000 file (a JP2 file or a bare codestream) holds, with
// the profile of the colour box OpenJPEG takes (the first that names a space
// it knows); info is filled when it is read.
Verdict Read(const uint8_t* d, std::size_t n, OiioCodec::ImageInfo& info);

} // namespace Jpeg2000Header
