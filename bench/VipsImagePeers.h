// libvips on JPEG files, the peer of the image reader and writer. This
// header includes no library header, so Qt code can call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VipsImagePeers {

bool Start();
// Decodes the whole file into memory (jpegload); the number of bytes.
size_t Decode(const std::string& path);
// A thumbnail whose longer side is size (vips_thumbnail); its width.
int Thumbnail(const std::string& path, int size);
// The file's pixels as 3-byte RGB rows, for the encoding peer.
std::vector<uint8_t> DecodeRGB(const std::string& path, int& width, int& height);
// Encodes RGB pixels at quality q (jpegsave to a buffer); the encoded size.
size_t Encode(const std::vector<uint8_t>& rgb, int width, int height, int quality);

} // namespace VipsImagePeers
