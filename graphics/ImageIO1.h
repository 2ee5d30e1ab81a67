// Image helpers that sit beside the geometry values: a small whole-number
// aspect ratio of a size.
#pragma once

#include <utility>

#include "platform/coregraphics/CGGeometry.h"

namespace ImageIO1 {

// The ratio of w to h reduced by the difference of the sides (or a seventh of
// it for wide shapes), without factoring; (1, 1) for equal sides. A seventh
// that truncates to 0 falls back to the whole difference, so no part is infinite.
std::pair<double, double> ReducedAspectRatio(int w, int h);

// As ReducedAspectRatio, with (4, 5) given as (8, 10).
CGSize AspectRatioAsCGSize(int w, int h);

} // namespace ImageIO1
