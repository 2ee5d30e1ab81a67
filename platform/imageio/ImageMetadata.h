// Metadata of encoded image bytes through exiv2: the "{TIFF}", "{Exif}",
// "{ExifAux}", "{GPS}" and "{IPTC}" groups of a property dictionary with
// their key texts and value types, written back the same way, and the
// previews (thumbnails) a file carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/PropertyValue.h"

namespace ImageMetadata {

// Adds the groups found in the bytes to props (a dictionary); also the
// top-level Orientation (0 and 9 or more read as 1) and, when props has no
// resolution yet, DPIWidth and DPIHeight from the TIFF resolution tags; and
// the whole XMP packet under XMPPacket.
// Damaged metadata is skipped; nothing throws. interoperability, when given,
// gets the EXIF interoperability index ("R98" sRGB, "R03" Adobe RGB), or "".
void Read(const uint8_t* data, std::size_t size, PropertyValue& props,
          std::string* interoperability = nullptr);

// Writes the XMP packet of props, then its groups, its top-level
// Orientation (before the TIFF group's) and resolution into the file bytes,
// which must be of a format exiv2 writes (JPEG, PNG, TIFF, JPEG 2000, PSD);
// the tags and XMP properties that state the orientation, resolution, pixel
// size, software, artist and copyright say what is written. False when
// exiv2 refuses.
bool Write(std::string& file, const PropertyValue& props, std::string* error = nullptr);

struct Preview {
  int width = 0; // 0 when the file does not say
  int height = 0;
  std::string bytes; // a JPEG
};
// The JPEG previews of the file (the EXIF thumbnail, a raw file's previews).
std::vector<Preview> Previews(const uint8_t* data, std::size_t size);

// The orientation a dictionary asks for: the top-level value, else the TIFF
// group's, else 1; values outside 1 to 8 are 1.
int Orientation(const PropertyValue& props);
int NormalizedOrientation(long long value);

} // namespace ImageMetadata
