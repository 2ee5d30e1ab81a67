// Pictures the kit operations make: uninitialised for kernels that write
// every pixel, or a copy of a picture's pixels without its mask; and a digest
// that tells whether a picture's pixels changed.
#pragma once

#include <cstdint>

#include "platform/framework/Picture.h"

namespace ImageKit {

PictureRef NewKitPicture(int width, int height);
PictureRef CopyPixels(const Picture& source);
// The pixels of width x height from (x, y), which must lie inside source.
PictureRef CopyPixels(const Picture& source, int x, int y, int width, int height);
// Every pixel of picture set to colour, rows split over the cores.
void FillPixels(Picture& picture, Pixel32 colour);
// A 64-bit digest of the size and the red, green and blue of every pixel (the
// pad byte is left out); the same pixels always give the same digest.
uint64_t PixelDigest(const Picture& picture);

} // namespace ImageKit
