// ImageMagick's nearest operations, the peers of the plug-in operations, on
// one input picture. Magick++ stays in its own translation unit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace MagickPeers {

// The input: width x height pixels of 4 bytes, blue, green, red, pad.
void Load(const uint8_t* bgra, int width, int height);

// Each makes a new picture from the input and lets it go.
void OilPaint(double radius);
void Spread(size_t amount);
void Wave(double amplitude, double wavelength);
void Barrel(double a, double b, double c, double d);

} // namespace MagickPeers
