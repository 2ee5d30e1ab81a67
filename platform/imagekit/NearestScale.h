// Resizing a picture without smoothing: every target pixel copies the source
// pixel it falls on, so enlarging turns each source pixel into a flat block.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// A new width x height picture of depth 32 without mask; target
// pixel (x, y) is source pixel (x * sw / width, y * sh / height), truncated.
// Nil for a size below 1.
PictureRef NearestScale(const Picture& source, int width, int height);

} // namespace ImageKit
