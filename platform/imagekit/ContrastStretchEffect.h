// Spreading a picture's tones over the full range.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

// A new picture: with lo and hi the smallest and largest red, green or blue value
// of the whole picture, every channel becomes round((c - lo) * 255 / (hi - lo)),
// the same map for all three so that hues stay; a flat picture (lo = hi) is copied.
PictureRef ContrastStretchPicture(const Picture& source);

} // namespace ImageKit

class ContrastStretchEffect {
public:
  // Nil for a nil source or a depth other than 24 or 32.
  PictureRef Apply(const PictureRef& source) const;
};
