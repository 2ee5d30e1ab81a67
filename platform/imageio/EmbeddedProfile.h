// The colour profile a file's own structure carries where its codec hands
// none over: a PNG file's iCCP chunk (or, without it and without an sRGB
// chunk, its cHRM and gAMA chunks as a profile, for colour and for grey
// pixels), a JPEG 2000 file's colour
// box, a layered file's ICC resource and a BMP file's V5 header. Bytes are
// checked as they are read; damage gives no profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/imageio/ImageFormat.h"

namespace EmbeddedProfile {

struct Found {
  std::string icc;      // the profile, or empty
  std::string why;      // why a profile the file has was not taken, or empty
  bool derived = false; // made from the file's chromaticities, not embedded
  // A derived profile's colour space for grey pixels (a grey PNG's decoder
  // gives grey pixels, or colour ones where it adds alpha), or empty.
  std::string grayIcc;
};

Found Png(const uint8_t* d, std::size_t n);
Found Jpeg2000(const uint8_t* d, std::size_t n);
Found Psd(const uint8_t* d, std::size_t n);
Found Bmp(const uint8_t* d, std::size_t n);
// The one of the above for the format; nothing for the others.
Found Of(ImageFormat::Id format, const uint8_t* d, std::size_t n);

} // namespace EmbeddedProfile
