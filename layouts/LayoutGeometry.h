// Page fractions turned into pixels of a drawing context, as every layout
// object and built-in layout does.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

namespace LayoutGeometry {

// A fraction of the page as a whole number of pixels, its fraction dropped.
inline int Whole(double pixels) {
  return SafeInt(pixels);
}

// The largest text size a page draws: its longer side. Sizes read from a
// layout file are otherwise unbounded.
inline double CappedTextSize(const Graphics& g, double size) {
  const double limit = std::max(g.Width(), g.Height());
  return std::isfinite(size) ? std::min(size, limit) : 0.0;
}

} // namespace LayoutGeometry
