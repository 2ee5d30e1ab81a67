// Decoders of our own for the one-bit formats that no library here reads:
// X bitmaps (C source text) and MacPaint pictures (PackBits rows).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/imageio/PixelBuffer.h"

namespace BitmapDecoders {

struct Size {
  int width = 0;
  int height = 0;
};

// Set bits are black; both give Gray8 (0 black, 255 white). Null for bad data.
bool XbmSize(const uint8_t* data, std::size_t size, Size& out);
PixelBuffer DecodeXbm(const uint8_t* data, std::size_t size);

// 576 by 720; a MacBinary header in front is skipped.
inline constexpr int MacPaintWidth = 576;
inline constexpr int MacPaintHeight = 720;
PixelBuffer DecodeMacPaint(const uint8_t* data, std::size_t size);
// Whether bytes without a MacBinary header are a MacPaint picture, as far as
// that can be told: a version of 0 to 3, and rows packed one by one (no run
// passes a row's end) for as far as the data goes.
bool IsMacPaint(const uint8_t* data, std::size_t size);

} // namespace BitmapDecoders
