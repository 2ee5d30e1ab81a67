// Motion blur: a picture averaged with copies of itself, each one step
// further along a line (linear), turned about the centre (radial) or drawn
// towards the centre (zoom). The edge pixels repeat outward.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

enum MotionBlurKind : int { kMotionLinear = 0, kMotionRadial = 1, kMotionZoom = 2 };

// Copy i (0 is the source itself, up to repetitions) is taken from
// - linear: i x distance pixels along angle (degrees, 0 to the right,
//   counter-clockwise on screen);
// - radial: turned by i x distance x kRadialStepDegrees about the centre;
// - zoom: scaled by (1 - distance x kZoomStep) to the power i about the centre.
// A new picture of the source's size; the source itself (copied) when
// repetitions or distance is 0 or less, or the kind is not one of the three.
PictureRef MotionBlurPicture(const Picture& source, int repetitions, double angle, int distance,
                             int kind);

constexpr double kRadialStepDegrees = 0.2;
constexpr double kZoomStep = 0.005;

} // namespace ImageKit

class MotionBlur {
public:
  // Nil for a nil source.
  PictureRef Apply(const PictureRef& source, int repetitions, double angle, int distance,
                   int blurType) const;
};
