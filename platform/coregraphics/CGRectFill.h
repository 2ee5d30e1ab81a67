// Anti-aliased fills of rectangles along the axes, written straight into an
// image with the pixels a painter's fill of the same rectangle makes there
// (each pixel's coverage and blend as the raster engine computes them),
// without the cost of setting up a painter for each rectangle.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QTransform>

namespace CGRectFill {

// Fills r, mapped by m, with color over target (RGB32 or premultiplied
// ARGB32), as an anti-aliasing painter over the whole of target fills it in
// source-over mode at full opacity. False, having drawn nothing, where only
// the painter can say what it draws (m beyond a translation and a scale the
// same both ways, a rectangle reaching out of target at its left or right).
bool SourceOver(QImage& target, const QTransform& m, const QRectF& r, const QColor& color);

} // namespace CGRectFill
