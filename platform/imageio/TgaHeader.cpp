/*
 * Turns the header, and where present the footer and extension area, of a TGA file held in memory
 * into an ImageInfo, without touching the pixels. Read takes the raw numbers from ReadFields,
 * refuses combinations outside its list, then lets ReadExtension add texts before filling in size,
 * channels and layout. Offsets into the bytes are checked against n before they are followed, and
 * numbers are put together byte by byte, lowest first, so host order and alignment do not matter.
 */
#include "platform/imageio/TgaHeader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/imageio/ImagePropertyKeys.h"

namespace K = ImagePropertyKeys;

namespace {

unsigned LE16(const uint8_t* p) {
  return unsigned(p[0] | p[1] << 8);
}
uint32_t LE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A text field of the extension area: up to its first zero.
std::string Field(const uint8_t* p, std::size_t size) {
  // The search stops at size, so a field with no zero is taken whole and never read past.
  const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, size));
  return std::string(reinterpret_cast<const char*>(p), end ? std::size_t(end - p) : size);
}

constexpr unsigned kPalette = 1, kColour = 2, kGrey = 3, kPaletteRle = 9, kColourRle = 10,
                   kGreyRle = 11;

// The extension area's texts the plug-in keeps: author, comments (four
// lines), time stamp and software (with its version and letter).
bool ReadExtension(const uint8_t* d, std::size_t n, PropertyValue& texts) {
  // Needs n of at least 26; Read calls this only above 44, which keeps the footer clear of the
  // header.
  const uint8_t* footer = d + n - 26;
  if (std::memcmp(footer + 8, "TRUEVISION-XFILE.", 17) != 0)
    return true;
  // Held in 64 bits so that adding to an offset near 4 GiB cannot wrap past the checks below.
  const uint64_t at = LE32(footer);
  if (at + 2 > n)
    return false;
  constexpr std::size_t kArea = 495;
  // An area stating a shorter size is passed over and the file still accepted; one running past
  // the end refuses the file.
  if (LE16(d + at) < kArea)
    return true;
  if (at + 2 + kArea > n)
    return false;
  // Past the area's two size bytes; the offsets below count from here, the last being the version
  // letter at 467.
  const uint8_t* e = d + at + 2;
  const std::string author = Field(e, 41);
  std::string comments = Field(e + 41, 81);
  for (std::size_t line = 1; line < 4; ++line)
    if (e[41 + 81 * line])
      comments += "\n" + Field(e + 41 + 81 * line, 81);
  const uint8_t* stamp = e + 41 + 324;
  std::string date;
  if (std::any_of(stamp, stamp + 12, [](uint8_t b) { return b != 0; })) {
    char text[64];
    // The stamp stores month, day, year: 5, 9, 2021 gives "2021:05:09".
    std::snprintf(text, sizeof text, "%04u:%02u:%02u %02u:%02u:%02u", LE16(stamp + 4), LE16(stamp),
                  LE16(stamp + 2), LE16(stamp + 6), LE16(stamp + 8), LE16(stamp + 10));
    date = text;
  }
  const uint8_t* software = stamp + 12 + 41 + 6;
  std::string program;
  if (software[0]) {
    // The version is held times 100: 417 with letter b ends the text in "4.17b".
    const unsigned version = LE16(software + 41);
    const char letter = char(software[43]);
    program = Field(software, 41) + " " + std::to_string(version / 100) + "." +
              std::to_string(version % 100);
    if (letter != ' ' && letter != 0)
      program += letter;
  }
  // In the order the plug-in's texts are taken.
  const std::pair<const char*, const std::string*> kept[] = {{K::TIFFArtist, &author},
                                                             {K::TIFFSoftware, &program},
                                                             {K::TIFFImageDescription, &comments},
                                                             {K::TIFFDateTime, &date}};
  for (const auto& [key, text] : kept)
    if (!text->empty())
      texts.group(K::TIFFGroup).set(key, PropertyValue::String(*text));
  return true;
}

} // namespace

bool TgaHeader::Read(const uint8_t* d, std::size_t n, OiioCodec::ImageInfo& info) {
  Fields h;
  if (!ReadFields(d, n, h))
    return false;
  const bool grey = h.kind == kGrey || h.kind == kGreyRle;
  const bool palette = h.kind == kPalette || h.kind == kPaletteRle;
  if ((h.mapType != 0 && h.mapType != 1) ||
      (h.kind != kPalette && h.kind != kColour && h.kind != kGrey && h.kind != kPaletteRle &&
       h.kind != kColourRle && h.kind != kGreyRle) ||
      (h.bits != 8 && h.bits != 15 && h.bits != 16 && h.bits != 24 && h.bits != 32) ||
      (palette && h.mapType == 0) ||
      (h.mapType == 1 &&
       (grey || (h.mapBits != 15 && h.mapBits != 16 && h.mapBits != 24 && h.mapBits != 32))) ||
      18 + std::size_t(h.idLength) > n)
    return false;
  // Alpha where the header gives it bits: 32-bit colour, or grey of more than 8.
  const bool alphaBits = ((h.kind == kColour || h.kind == kColourRle) && h.bits == 32) ||
                         (grey && h.bits > 8 && (h.attributes & 0x08));
  // 16-bit grey with attribute bit 0x08 gives 2 channels, 16-bit colour 3.
  const int channels = (grey ? 1 : 3) + (h.bits == 32 || alphaBits ? 1 : 0);
  if (h.width == 0 || h.height == 0 ||
      uint64_t(h.width) * h.height * uint64_t(channels) > ((PixelBuffer::MaxBytes >> 20) << 20))
    return false;
  // Refusals above leave info as it was; one below leaves it emptied.
  info = {};
  if (n > 26 + 18 && !ReadExtension(d, n, info.properties))
    return false;
  info.width = int(h.width);
  info.height = int(h.height);
  info.channels = channels;
  // Integer division: 16-bit colour over 3 channels states 5 bits.
  info.bitsPerSample = std::clamp(int(h.bits) / channels, 1, 16);
  info.hasAlpha = channels == 2 || channels == 4;
  info.layout = OiioCodec::LayoutFor(channels, 8, false, info.hasAlpha);
  info.properties.set(K::ColorModel,
                      PropertyValue::String(channels <= 2 ? K::ColorModelGray : K::ColorModelRGB));
  return true;
}

uint64_t TgaHeader::Fields::dataStart() const {
  // Map entries take whole bytes: 256 of 15 bits take 512, so with no id the pixels start at 530.
  return 18 + uint64_t(idLength) + (mapType == 1 ? uint64_t(mapLength) * ((mapBits + 7) / 8) : 0);
}

bool TgaHeader::ReadFields(const uint8_t* d, std::size_t n, Fields& f) {
  if (n < 18)
    return false;
  // The order must match the declaration of Fields; the map's first index and the picture's origin
  // are skipped.
  f = {d[0], d[1], d[2], LE16(d + 5), d[7], LE16(d + 12), LE16(d + 14), d[16], d[17]};
  return true;
}
