/*
 * Traces a closed rounded rectangle as the context's current path and leaves clipping or painting
 * it to the caller.
 */
#include "uikit/windows/ChromeShapes.h"

namespace ChromeShapes {

void AddPanelOutline(CGContextRef c, CGFloat w, CGFloat h, CGFloat r) {
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 0, r);
  CGContextAddLineToPoint(c, 0, h - r);
  // The corner itself is the control point, which keeps the curve tangent to both edges.
  CGContextAddQuadCurveToPoint(c, 0, h, r, h);
  CGContextAddLineToPoint(c, w - r, h);
  CGContextAddQuadCurveToPoint(c, w, h, w, h - r);
  CGContextAddLineToPoint(c, w, r);
  CGContextAddQuadCurveToPoint(c, w, 0, w - r, 0);
  CGContextAddLineToPoint(c, r, 0);
  CGContextAddQuadCurveToPoint(c, 0, 0, 0, r);
  CGContextClosePath(c);
}

} // namespace ChromeShapes
