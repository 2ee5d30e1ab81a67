// The screens of the halftone filters: a grey or CMYK picture turned into
// ink on white paper through a periodic threshold (dots on a rotated grid,
// parallel lines, concentric rings). Positions are in Core Image's space:
// the picture's bottom-left pixel corner lies at (originX, originY).
#pragma once

#include "platform/framework/Picture.h"

namespace HalftoneScreens {

enum class Pattern { Dots, Lines, Rings };

struct Screen {
  Pattern pattern = Pattern::Dots;
  float centerX = 150, centerY = 150;
  // Radians, anticlockwise; rings have no angle.
  float angle = 0;
  // The period in pixels; below 1 counts as 1.
  float width = 6;
  // 0 soft to 1 hard edges.
  float sharpness = 0.7f;
};

// Black ink on white from the luma of each pixel of source.
PictureRef Mono(const Picture& source, float originX, float originY, const Screen& screen);

// Four dot screens (cyan 15 degrees beyond the angle, magenta 75, yellow 0,
// black 45) over inks with grey-component replacement gcr (the share of the
// common part of cyan, magenta and yellow printed black) and under-colour
// removal ucr (the share of that black taken out of the three colours).
PictureRef CMYK(const Picture& source, float originX, float originY, const Screen& screen,
                float gcr, float ucr);

} // namespace HalftoneScreens
