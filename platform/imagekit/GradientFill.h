// Two-colour gradients composited over a picture: a vertical one over the
// whole picture, and a circular one around a centre.
#pragma once

#include "platform/framework/Picture.h"

namespace ImageKit {

struct GradientStop {
  Pixel32 colour = 0;
  double opacity = 1; // 0 invisible .. 1 opaque
};

// Row 0 takes top, the last row bottom, the rows between mix linearly by
// their index; colour and opacity mix alike, then composite over the row.
void FillVerticalGradient(Picture& picture, const GradientStop& top, const GradientStop& bottom);

// A pixel whose centre lies at distance d from (cx, cy) takes centre and edge
// mixed by d / radius; pixels beyond radius are left alone.
void FillRadialGradient(Picture& picture, double cx, double cy, double radius,
                        const GradientStop& centre, const GradientStop& edge);

} // namespace ImageKit
