// The image formats the codec core knows: their type identifiers, which of
// them it reads and writes, and recognition of a format from its first bytes
// (with the file name's extension for the formats that carry no signature).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ImageFormat {
public:
  enum class Id {
    Unknown,
    JPEG,
    PNG,
    TIFF,
    JPEG2000,
    GIF,
    BMP,
    Radiance,
    OpenEXR,
    SGI,
    TGA,
    PSD,
    CameraRaw,
    XBM,
    MacPaint,
    FlashPix,
    PDF,
    PICT,
    EPS,
    Icns,
    Ico,
  };

  struct Info {
    Id id;
    const char* uti;
    const char* oiioName; // the OpenImageIO plug-in that reads or writes it, or ""
    bool readable;        // listed as readable (FlashPix is listed, yet has no decoder)
    bool writable;
    int maxImages;          // images one file can take when writing; 0 for any number
    const char* extensions; // ";"-separated, the first is the preferred one
    const char* name;       // as a message names it: "JPEG", "Photoshop"
  };

  static const Info& Get(Id id);
  static const Info* FromUTI(std::string_view uti);
  static std::vector<std::string> ReadableTypes();
  static std::vector<std::string> WritableTypes();

  // The format of encoded bytes; nameHint (a file name or a type identifier)
  // settles the formats without a signature. Unknown when nothing fits.
  static Id Detect(const uint8_t* data, std::size_t size, std::string_view nameHint);
  // The name of a well-known image format that the core does not read
  // ("PNM", "WebP", ...), told by its first bytes; "" for anything else.
  static std::string UnreadKind(const uint8_t* data, std::size_t size);
  // The type identifier of a camera raw file, from its extension or content.
  static std::string RawUTI(const uint8_t* data, std::size_t size, std::string_view nameHint);
};
