// 3 x 3 convolutions of each colour channel, with the edge pixels repeated
// beyond the border.
#pragma once

#include <array>

#include "platform/framework/Picture.h"

namespace ImageKit {

// out = clamp(sum(kernel * neighbours) / divisor + offset), the division truncating
// toward zero; kernel rows top to bottom. With a mask, black takes the result.
PictureRef Convolve3x3(const Picture& source, const std::array<int, 9>& kernel, int divisor,
                       int offset, const Picture* mask = nullptr);

// Sharpen: centre 16, sides -2, corners -1, divisor 4, offset 0.
PictureRef SharpenPicture(const Picture& source, const Picture* mask = nullptr);
// Emboss: centre 4, sides 0, corners -1, divisor 1, offset 127 (flat areas turn 127).
PictureRef EmbossPicture(const Picture& source, const Picture* mask = nullptr);

} // namespace ImageKit

class ConvolutionEffect {
public:
  // Nil for a nil source, a depth other than 24 or 32, or a mask of another size.
  PictureRef Sharpen(const PictureRef& source, const PictureRef& mask) const;
  PictureRef Emboss(const PictureRef& source, const PictureRef& mask) const;
};
