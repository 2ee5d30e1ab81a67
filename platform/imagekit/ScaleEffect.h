// Resampling a picture to an exact size: bilinear, with a box reduction
// first when it shrinks by half or more, so that downscaling does not alias.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// Nil for a size below 1.
PictureRef BilinearScale(const Picture& source, int width, int height);

} // namespace ImageKit

class ScaleEffect {
public:
  // Nil for a nil source or a size below 1.
  PictureRef BilinearScale(const PictureRef& source, int dstWidth, int dstHeight) const;
};
