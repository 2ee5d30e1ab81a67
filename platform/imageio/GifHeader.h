// GIF files read as giflib reads them, without decoding them: the screen and
// the blocks before each frame, described as OpenImageIO's plug-in describes
// its frames once it has painted them (which it does as it opens a file and
// as it moves to each frame), so that the program lists a file's frames
// without running the decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/imageio/OiioCodec.h"

namespace GifHeader {

enum class Verdict {
  kRead,
  // The screen has no pixels, or more than an image may have.
  kDamagedOrHuge,
  // The plug-in refuses the file: its first frame cannot be reached, or has
  // no colours.
  kRefused,
};
// The frames, up to maxImages: each the size of the screen with the texts of
// the blocks before it (its comment, the loop count of an application's
// block), up to the first whose blocks are damaged or cut short.
Verdict Read(const uint8_t* d, std::size_t n, int maxImages,
             std::vector<OiioCodec::ImageInfo>& frames);

} // namespace GifHeader
