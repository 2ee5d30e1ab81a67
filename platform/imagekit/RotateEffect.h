// Turning a picture by an angle in degrees (positive turns clockwise on
// screen) onto a canvas that holds the whole turned picture.
#pragma once

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

namespace ImageKit {

// The canvas of a turn, in single precision: the source size for multiples of 180
// degrees, the sides swapped for other multiples of 90, otherwise
// W |cos a| + H |sin a| + 1 by W |sin a| + H |cos a| + 1 with the fraction dropped.
void RotatedSize(int width, int height, double degrees, int& outWidth, int& outHeight);

// Quarter turns are exact; other angles resample (method 0 nearest
// neighbour, any other bilinear) about the centre onto the RotatedSize canvas
// and fill the uncovered corners with back.
PictureRef RotatePicture(const Picture& source, double degrees, const Color& back, int method);

} // namespace ImageKit

class RotateEffect {
public:
  // Kept for callers that set it; rows are always split over every core.
  int MultiprocessingHint = 0;

  void CalculateDestinationSize(int width, int height, double angle, int& outWidth,
                                int& outHeight) const {
    ImageKit::RotatedSize(width, height, angle, outWidth, outHeight);
  }
  // Nil for a nil source, a source that is not depth 32, or an angle that is not
  // finite; an angle of 0 (modulo 360) answers the source itself.
  PictureRef Apply(const PictureRef& source, double angle, const Color& backColor,
                   int method) const;
};
