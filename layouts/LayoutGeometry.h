// The limits a layout's drawing keeps to, whatever its file says.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/framework/Graphics.h"

namespace LayoutGeometry {

// The largest text size a page draws: its longer side. Sizes read from a
// layout file are otherwise unbounded.
inline double CappedTextSize(const Graphics& g, double size) {
  const double limit = std::max(g.Width(), g.Height());
  return std::isfinite(size) ? std::min(size, limit) : 0.0;
}

} // namespace LayoutGeometry
