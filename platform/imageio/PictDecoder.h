// QuickDraw pictures (PICT, versions 1 and 2) by our own decoder: the bitmap
// and pixel-map opcodes (1- to 8-bit indexed, 16- and 32-bit direct, packed
// or not) and JPEG data in QuickTime opcodes, drawn on a white page of the
// picture's frame. Vector drawing is passed over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imageio/PixelBuffer.h"

namespace PictDecoder {

struct Header {
  int width = 0;
  int height = 0;
  double dpiX = 72;
  double dpiY = 72;
  std::size_t start = 0; // offset of the picture after the optional 512-byte file header
};

// Whether the bytes hold a PICT version 2 picture behind the 512-byte file
// header; with strict false also version 1, and pictures without that header.
bool Recognise(const uint8_t* data, std::size_t size, bool strict);
// False also when no opcode of the picture can be drawn.
bool ReadHeader(const uint8_t* data, std::size_t size, Header& out);
// BGRX8, pixel maps with alpha laid over the white page; null when no opcode
// of the picture could be drawn.
PixelBuffer Decode(const uint8_t* data, std::size_t size);

} // namespace PictDecoder
