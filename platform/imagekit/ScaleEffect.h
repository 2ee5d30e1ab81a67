// Resampling a picture to an exact size: bilinear, with a box reduction
// first when it shrinks by half or more, so that downscaling does not alias.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// Nil for a size below 1.
PictureRef BilinearScale(const Picture& source, int width, int height);
// Draws source scaled to width x height into target at (left, top), clipped to
// target, as drawing a picture scaled does; nothing for a size below 1.
void BilinearScaleInto(const Picture& source, Picture& target, int left, int top, int width,
                       int height);

// For tests: false keeps the scaling off its widest (AVX-512) kernels, so
// that the narrower ones are checked on a processor that has both.
void UseWidestScaleKernels(bool use);

} // namespace ImageKit

class ScaleEffect {
public:
  // Nil for a nil source or a size below 1.
  PictureRef BilinearScale(const PictureRef& source, int dstWidth, int dstHeight) const;
};
