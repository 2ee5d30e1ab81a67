// Picture steps that several fixing modules share: laying a result over the
// stack picture in place, and the five-by-five guide grid of the preview.
#pragma once

#include "platform/framework/Picture.h"

namespace FixingPictures {

// Draws source over target at (0, 0) at its own size; target keeps its object,
// depth and mask. A source of target's size hands its pixels over without a copy
// when nothing else holds them.
void DrawOver(Picture& target, PictureRef source);
// Four vertical and four horizontal black lines at fifths of the size, the last
// cell taking the remainder.
void DrawGuideGrid(Picture& picture);

} // namespace FixingPictures
