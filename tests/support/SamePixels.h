// Pixel-for-pixel comparison of decoded buffers.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/imageio/PixelBuffer.h"

// Whether two buffers are of one size and layout and hold the same rows.
inline bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height() ||
      a.layout() != b.layout())
    return false;
  const std::size_t rowBytes = std::size_t(a.width()) * PixelBuffer::BitsPerPixel(a.layout()) / 8;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), rowBytes) != 0)
      return false;
  return true;
}
