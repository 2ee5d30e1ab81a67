// libvips on JPEG files, the peer of the image reader and writer. Pixels come
// back as 3-byte RGB rows in a buffer libvips allocates (VipsPeers::Free lets
// it go). This header includes no library header, so Qt code can call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VipsImagePeers {

// Decodes the whole file into memory (jpegload); nullptr on failure.
uint8_t* Decode(const std::string& path, int& width, int& height);
// A thumbnail whose longer side is size (vips_thumbnail, shrinking on load).
uint8_t* Thumbnail(const std::string& path, int size, int& width, int& height);
// Encodes RGB pixels at quality q (jpegsave to a buffer, its defaults); the
// encoded size, and a copy of the bytes when asked for.
size_t Encode(const uint8_t* rgb, int width, int height, int quality, std::string* bytes = nullptr);
// A vips image file (.v) as RGB pixels, for the thumbnails vipsthumbnail writes.
uint8_t* ReadFile(const std::string& path, int& width, int& height);

} // namespace VipsImagePeers
