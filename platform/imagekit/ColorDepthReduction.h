// Reducing a picture to the colours a display of low depth can show, as
// drawing it into a picture of that depth and back does. Each colour maps to
// the nearest palette entry (no dithering).
//   1 bit:  black and white.
//   2 bits: black, dark grey, light grey, white.
//   4 bits: the classic 16-colour desktop palette.
//   8 bits: the 6 x 6 x 6 colour cube with red, green, blue and grey ramps.
//   16 bits: 5 bits per channel, widened back by repeating the high bits.
#pragma once

#include <vector>

#include "platform/framework/Picture.h"

namespace ImageKit {

// Any other depth (24, 32, ...) leaves the picture as it is. The mask is untouched.
void ReduceColorDepthInPlace(Picture& picture, int bitsPerPixel);

// The palette of 1, 2, 4 or 8 bits per pixel; empty for any other depth.
std::vector<Pixel32> DepthPalette(int bitsPerPixel);

} // namespace ImageKit
