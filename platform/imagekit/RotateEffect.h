// Turning a picture by an angle in degrees (positive turns clockwise on
// screen) onto a canvas that holds the whole turned picture.
#pragma once

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

namespace ImageKit {

// Quarter turns are exact; other angles resample (method 0 nearest
// neighbour, any other bilinear) and fill the uncovered corners with back.
PictureRef RotatePicture(const Picture& source, double degrees, const Color& back, int method);

} // namespace ImageKit

class RotateEffect {
public:
  // Nil for a nil source or an angle that is not finite.
  PictureRef Apply(const PictureRef& source, double angle, const Color& backColor,
                   int method) const;
};
