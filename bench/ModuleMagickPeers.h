// ImageMagick's operations that match effect modules, on one input picture.
// Magick++ stays in its own translation unit.
#pragma once

#include <cstdint>
#include <string>

namespace ModuleMagickPeers {

// The input: width x height pixels of 4 bytes, blue, green, red, pad.
void Load(const uint8_t* bgra, int width, int height);
// Each makes a new picture from the input by the named operation and lets it go.
void Run(const std::string& operation);

} // namespace ModuleMagickPeers
