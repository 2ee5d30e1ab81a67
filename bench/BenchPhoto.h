// Real photographs, the inputs of the benchmarks: the nature pictures of
// Debian's mate-backgrounds (installed by `scripts/install-deps bench`), each
// cut to the aspect asked for about its middle and scaled to the size asked
// for (bicubic up, area average down); the same pixels at every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Picture.h"

namespace BenchPhoto {

constexpr int kCount = 12;

// The file of photograph `which` (0 .. kCount - 1).
std::string Path(int which);
// Its pixels at width x height: 4 bytes each (blue, green, red, 255), rows of
// width * 4 bytes. Made once per size and photograph.
const std::vector<uint8_t>& Pixels(int width, int height, int which = 0);
// The same as a new picture.
PictureRef Make(int width, int height, int which = 0);

} // namespace BenchPhoto
