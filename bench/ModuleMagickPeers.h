// ImageMagick's operations that match effect modules, on one input picture.
// Magick++ stays in its own translation unit.
#pragma once

#include <cstdint>
#include <string>

namespace ModuleMagickPeers {

// The input: width x height pixels of 4 bytes, blue, green, red, pad.
void Load(const uint8_t* bgra, int width, int height);
// A fresh copy of the input for the next Run.
void Copy();
// Changes the copy by the named operation.
void Run(const std::string& operation);

} // namespace ModuleMagickPeers
