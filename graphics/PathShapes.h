// The figures both drawing objects and the path object build alike, point
// by point through their own mirroring members.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

namespace PathShapes {

// Nine elements round the rectangle from x, top to x + w, top + h: from the
// left edge r from the top, down, along, up and back, each corner a
// quadratic curve whose control point is the corner; not closed.
template <class Path> void AddRoundRect(Path& p, float x, float top, float w, float h, float r) {
  p.MoveToPoint(x, top + r);
  p.AddLineToPoint(x, top + h - r);
  p.AddQuadCurveToPoint(x, top + h, x + r, top + h);
  p.AddLineToPoint(x + w - r, top + h);
  p.AddQuadCurveToPoint(x + w, top + h, x + w, top + h - r);
  p.AddLineToPoint(x + w, top + r);
  p.AddQuadCurveToPoint(x + w, top, x + w - r, top);
  p.AddLineToPoint(x + r, top);
  p.AddQuadCurveToPoint(x, top, x, top + r);
}

// The framework's polygon array (element 0 unused, x, y pairs from 1) as a
// closed path drawn in mode; y goes through mirror. Fewer than one point
// draws nothing; an odd last index gets a 0 appended to the caller's array.
// A nil array raises NilObjectException.
template <class Drawing, class Mirror>
void DrawPolygon(Drawing& d, std::vector<int32_t>* points, int32_t mode, Mirror mirror) {
  std::vector<int32_t>& p = Deref(points);
  const int64_t n = static_cast<int64_t>(p.size()) - 1;
  if (n < 2)
    return;
  if (n % 2)
    p.push_back(0);
  d.BeginPath();
  d.MoveToPoint(static_cast<float>(p[1]), mirror(p[2]));
  for (int64_t i = 3; i <= n; i += 2) {
    d.AddLineToPoint(static_cast<float>(p[static_cast<size_t>(i)]),
                     mirror(p[static_cast<size_t>(i + 1)]));
    System::YieldToNextThread();
  }
  d.EndPath();
  d.Drawpath(mode);
}

} // namespace PathShapes
