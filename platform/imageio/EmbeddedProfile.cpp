/*
 * Finds the colour profile in the raw bytes of a PNG, JPEG 2000, Photoshop or BMP file, with Of
 * choosing the reader by format. A reader hands back the profile in icc, or a reason in why when
 * there is one it cannot use; both stay empty when the file names none. PNG can also have a
 * profile built from its gamma and chromaticities, marked as derived and paired with one for grey
 * pixels. Sizes are held to IccProfile::kMaxBytes.
 */
#include "platform/imageio/EmbeddedProfile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/imageio/IccProfile.h"
#include "platform/imageio/Jp2Resolution.h"
#include "platform/imageio/PsdComposite.h"

namespace {

// The bytes are widened before the shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t BE32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t LE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

constexpr const char* kTooLarge = "the embedded profile is larger than a picture's profile may be";

// The zlib stream inflated; false when it is damaged or inflates past the
// profile limit.
bool Inflate(const uint8_t* d, std::size_t n, std::string& out, std::string& why) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    why = "zlib cannot start";
    return false;
  }
  z.next_in = const_cast<Bytef*>(d);
  // zlib counts its input in 32 bits, so a larger size is capped instead of wrapping.
  z.avail_in = uInt(std::min<std::size_t>(n, 0x7FFFFFFF));
  out.clear();
  char chunk[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END)
      break;
    out.append(chunk, sizeof chunk - z.avail_out);
    // Checked after each chunk, so a small stream that expands hugely is stopped at most 16384
    // bytes past the limit.
    if (out.size() > IccProfile::kMaxBytes) {
      inflateEnd(&z);
      why = kTooLarge;
      return false;
    }
    // Input used up with room left in the chunk means the stream was cut short. A full chunk may
    // still have output waiting, so that case goes round again.
    if (status == Z_OK && z.avail_in == 0 && z.avail_out != 0)
      break;
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    why = "the embedded profile's compressed data is damaged";
    return false;
  }
  return true;
}

} // namespace

EmbeddedProfile::Found EmbeddedProfile::Png(const uint8_t* d, std::size_t n) {
  Found f;
  if (!d || n < 8)
    return f;
  bool srgb = false, haveGamma = false, haveChromaticities = false;
  uint32_t gamma = 0;
  uint32_t chromaticities[8] = {};
  // A chunk is a length, a type, its data and a check value, 12 bytes beside the data. The loop
  // condition keeps n - at - 12 from wrapping below.
  for (std::size_t at = 8; at + 12 <= n;) {
    const uint32_t length = BE32(d + at);
    const std::string_view type(reinterpret_cast<const char*>(d + at + 4), 4);
    if (type == "IDAT" || type == "IEND" || length > n - at - 12)
      break;
    const uint8_t* data = d + at + 8;
    if (type == "iCCP" && f.icc.empty() && f.why.empty()) {
      const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, std::min(length, 80u)));
      const std::size_t name = nul ? std::size_t(nul - data) : length;
      // The name's end is followed by a method byte, 0 for Deflate, then the stream. With a name
      // of 3 bytes the zero is data[3], the method data[4] and the stream starts at data + 5.
      if (!nul || name == 0 || name + 2 > length || data[name + 1] != 0)
        f.why = "the PNG file's profile chunk is damaged";
      else
        Inflate(data + name + 2, length - name - 2, f.icc, f.why);
      // Inflate may have left part of a profile behind when it failed.
      if (!f.why.empty())
        f.icc.clear();
    } else if (type == "sRGB") {
      srgb = true;
    } else if (type == "gAMA" && length == 4) {
      gamma = BE32(data);
      haveGamma = true;
    } else if (type == "cHRM" && length == 32) {
      for (int i = 0; i < 8; ++i)
        chromaticities[i] = BE32(data + 4 * i);
      haveChromaticities = true;
    }
    at += 12 + std::size_t(length);
  }
  // An iCCP chunk, even a damaged one, outranks sRGB, which outranks gAMA and cHRM. A gamma of 0
  // would divide by zero below.
  if (!f.icc.empty() || !f.why.empty() || srgb || !haveGamma || gamma == 0)
    return f;
  // The chunks many writers add beside an sRGB chunk, without it: sRGB.
  const IccProfile::Chromaticity srgbPoints[4] = {
      {0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
  // A gamma without chromaticities (linear pixels, as ImageMagick writes
  // them) is of sRGB's primaries.
  IccProfile::Chromaticity c[4];
  for (int i = 0; i < 4; ++i)
    c[i] = haveChromaticities ? IccProfile::Chromaticity{chromaticities[2 * i] / 100000.0,
                                                         chromaticities[2 * i + 1] / 100000.0}
                              : srgbPoints[i];
  // The file stores the encoding exponent times 100000: 45455 gives a decoding gamma of about 2.2,
  // which counts as sRGB's, and 100000 gives 1, linear light.
  const double decoding = 100000.0 / gamma;
  bool likeSrgb = std::fabs(decoding - 2.2) < 0.022;
  // Grey pixels have only the white point and the curve.
  bool greyLikeSrgb = likeSrgb;
  // Point 0 is white, then red, green and blue. A file with other primaries but this white and
  // gamma thus gets its own RGB profile and the plain sRGB grey one.
  for (int i = 0; i < 4; ++i) {
    const bool near =
        std::fabs(c[i].x - srgbPoints[i].x) < 0.01 && std::fabs(c[i].y - srgbPoints[i].y) < 0.01;
    likeSrgb = likeSrgb && near;
    greyLikeSrgb = greyLikeSrgb && (i > 0 || near);
  }
  if (likeSrgb)
    return f;
  f.icc = IccProfile::FromChromaticities(c[0], c[1], c[2], c[3], decoding,
                                         "PNG chromaticities and gamma");
  f.derived = !f.icc.empty();
  if (f.icc.empty())
    f.why = "the PNG file's chromaticities and gamma make no colour space";
  else
    f.grayIcc = greyLikeSrgb
                    ? IccProfile::SRGBGray()
                    : IccProfile::GrayFromGamma(c[0], decoding, "PNG white point and gamma");
  return f;
}

EmbeddedProfile::Found EmbeddedProfile::Jpeg2000(const uint8_t* d, std::size_t n) {
  Found f;
  f.icc = Jp2Resolution::ReadProfile(d, n);
  if (f.icc.size() > IccProfile::kMaxBytes) {
    f.icc.clear();
    f.why = kTooLarge;
  }
  return f;
}

EmbeddedProfile::Found EmbeddedProfile::Psd(const uint8_t* d, std::size_t n) {
  Found f;
  if (!d)
    return f;
  std::vector<PsdComposite::Resource> blocks;
  PsdComposite::Resources(d, n, blocks);
  std::string icc;
  bool untagged = false;
  // The choice waits until the loop ends, since the block that marks the picture untagged may
  // follow the profile. That mark drops both the profile and any complaint about its size.
  for (const PsdComposite::Resource& b : blocks) {
    if (!b.photoshop)
      break;
    if (b.id == 0x040F) {
      if (b.size > IccProfile::kMaxBytes)
        f.why = kTooLarge;
      else
        icc.assign(reinterpret_cast<const char*>(d + b.data), b.size);
    } else if (b.id == 0x0411 && b.size >= 1) {
      untagged = d[b.data] != 0;
    }
  }
  if (!untagged)
    f.icc = std::move(icc);
  else
    f.why.clear();
  return f;
}

EmbeddedProfile::Found EmbeddedProfile::Bmp(const uint8_t* d, std::size_t n) {
  Found f;
  constexpr std::size_t kFileHeader = 14, kV5Header = 124;
  if (!d || n < kFileHeader + kV5Header || d[0] != 'B' || d[1] != 'M' ||
      LE32(d + kFileHeader) < kV5Header)
    return f;
  const uint32_t type = LE32(d + kFileHeader + 56);
  if (type == 0x4C494E4B) { // "LINK": a file name
    f.why = "the BMP file names its profile by a file, which is not read";
    return f;
  }
  if (type != 0x4D424544) // "MBED"
    return f;
  // The stored offset counts from the header behind the 14-byte file header: 124 means byte 138 of
  // the file. In 64 bits the sum cannot wrap.
  const uint64_t offset = uint64_t(LE32(d + kFileHeader + 112)) + kFileHeader;
  const uint64_t size = LE32(d + kFileHeader + 116);
  if (size > IccProfile::kMaxBytes)
    f.why = kTooLarge;
  else if (offset > n || size > n - offset || size == 0)
    f.why = "the BMP file's profile lies beyond its end";
  else
    f.icc.assign(reinterpret_cast<const char*>(d + offset), std::size_t(size));
  return f;
}

EmbeddedProfile::Found EmbeddedProfile::Of(ImageFormat::Id format, const uint8_t* d,
                                           std::size_t n) {
  switch (format) {
  case ImageFormat::Id::PNG:
    return Png(d, n);
  case ImageFormat::Id::JPEG2000:
    return Jpeg2000(d, n);
  case ImageFormat::Id::PSD:
    return Psd(d, n);
  case ImageFormat::Id::BMP:
    return Bmp(d, n);
  // Other formats get an empty result without a reason.
  default:
    return {};
  }
}
