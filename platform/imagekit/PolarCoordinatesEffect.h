// Polar coordinates: a picture wrapped round its centre (rectangular to
// polar: column 0 straight up, the columns running clockwise, row 0 at the
// centre and the last row at the rim) or unwrapped again.
#pragma once

#include "platform/framework/Color.h"
#include "platform/framework/Picture.h"

namespace ImageKit {

// A new picture of the source's size. Rectangular to polar, output pixel
// (x, y) with cx = (W-1)/2, cy = (H-1)/2, R = min(cx, cy), d its distance
// from the centre and t its angle clockwise from straight up (0 <= t < 2 pi,
// pi/2 at the centre itself) samples the source at column (W-1) t / 2pi
// (mirrored to W-1 minus that without flipMapping) and row d H / R,
// bilinearly with every channel truncated; where the rounded sample point or
// a neighbour lies outside, back shows. Polar to rectangular is the inverse.
PictureRef PolarCoordinatesPicture(const Picture& source, bool rectangularToPolar, bool flipMapping,
                                   const Color& back);

} // namespace ImageKit

class PolarCoordinatesEffect {
public:
  Color BackColor;
  bool RectangularToPolar = false;
  bool FlipMapping = true;
  // Nil for a nil source.
  PictureRef Apply(const PictureRef& source) const;
};
