// Full-width bands of one colour laid over a picture with an opacity each,
// as filled rectangles spanning the width. Band edges between rows cover
// those rows in proportion.
#pragma once

#include <vector>

#include "platform/framework/Picture.h"

namespace ImageKit {

struct RowBand {
  double top = 0;     // rows from the top edge; may be fractional
  double height = 0;  // zero or less draws nothing
  double opacity = 1; // 0 invisible .. 1 opaque
};

// Each band composites colour over what the bands before it left:
// c = c * (1 - a) + colour * a, with a = opacity times the part of the row
// the band covers. The mask is untouched.
void FillRowBands(Picture& picture, const std::vector<RowBand>& bands, Pixel32 colour);

} // namespace ImageKit
