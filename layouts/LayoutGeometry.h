// How layout objects meet their drawing context: the shapes of their boxes,
// and the limits drawing keeps to whatever a layout file says.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layouts/layoutObject.h"
#include "platform/framework/Graphics.h"

namespace LayoutGeometry {

// The largest text size a page draws: its longer side. Sizes read from a
// layout file are otherwise unbounded.
inline double CappedTextSize(const Graphics& g, double size) {
  const double limit = std::max(g.Width(), g.Height());
  return std::isfinite(size) ? std::min(size, limit) : 0.0;
}

// Sizes a rectangle or oval to the object's box, fills and outlines it in the
// object's colours (the outline's points made pixels) and draws it centred
// on the box, turned about its centre.
template <typename Shape>
void DrawCentred(Graphics& g, const layoutObject& o, Shape& shape, double pixelsPerPoint) {
  const double pw = g.Width(), ph = g.Height();
  shape.Width = pw * o.Width;
  shape.Height = ph * o.Height;
  shape.X = -shape.Width / 2;
  shape.Y = -shape.Height / 2;
  shape.FillColor = o.FillColor;
  shape.BorderWidth = o.LineThickness * pixelsPerPoint;
  shape.BorderColor = o.LineColor;
  if (o.Rotation != 0)
    shape.Rotation = o.Rotation * std::numbers::pi / 180;
  g.DrawObject(shape, pw * o.Left + shape.Width / 2, ph * o.Top + shape.Height / 2);
}

} // namespace LayoutGeometry
