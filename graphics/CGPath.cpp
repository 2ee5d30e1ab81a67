/*
 * Builds a system path from points given top-left. The point methods mirror y with turned, then
 * let Core Graphics apply Transformation as the segment is stored, so a later change to
 * Transformation affects new segments and not those already there. Rotate, Scale and Move work the
 * other way: replaceWith rebuilds what is stored and leaves Transformation and height alone.
 */
#include "graphics/CGPath.h"

#include "graphics/CGContext.h"
#include "graphics/CoreGraphics.h"
#include "graphics/PathShapes.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace {

CGPathPtr adopt(CGMutablePathRef reference, int32_t height) {
  auto p = std::make_shared<CGPath>(reference, false);
  p->height = height;
  p->Transformation = CoreGraphics::MakeCGAffineTransform(1, 0, 0, 1, 0, 0);
  return p;
}

} // namespace

CGPathPtr CGPath::CreateFromContext(const CGContext* context) {
  if (!context)
    throw NilObjectException();
  return adopt(CGPathCreateMutable(), SafeInt(context->Area.height));
}

CGPathPtr CGPath::Constructor_OLD(CGMutablePathRef reference, int32_t height) {
  return adopt(reference, height);
}

CGAffineTransform CGPath::transform() const {
  return CoreGraphics::TransformOf(Transformation);
}

// With height 100, y 30 becomes 70 and 70 becomes 30, so the same step serves both directions. The
// subtraction runs in double because float cannot hold every int32_t exactly.
float CGPath::turned(float y) const {
  return static_cast<float>(static_cast<double>(height) - static_cast<double>(y));
}

void CGPath::MoveToPoint(float x, float y) {
  const CGAffineTransform t = transform();
  CGPathMoveToPoint(path(), &t, x, turned(y));
}

void CGPath::AddLineToPoint(float x, float y) {
  const CGAffineTransform t = transform();
  CGPathAddLineToPoint(path(), &t, x, turned(y));
}

void CGPath::AddQuadCurveToPoint(float cpx, float cpy, float x, float y) {
  const CGAffineTransform t = transform();
  CGPathAddQuadCurveToPoint(path(), &t, cpx, turned(cpy), x, turned(y));
}

void CGPath::AddCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y) {
  const CGAffineTransform t = transform();
  CGPathAddCurveToPoint(path(), &t, cp1x, turned(cp1y), cp2x, turned(cp2y), x, turned(y));
}

void CGPath::AddRect(CGRect r) {
  const CGAffineTransform t = transform();
  CGPathAddRect(path(), &t, r);
}

void CGPath::AddOval(CGRect r) {
  const CGAffineTransform t = transform();
  CGPathAddEllipseInRect(path(), &t, r);
}

void CGPath::AddPath(const CGPathPtr& other) {
  if (!other)
    throw NilObjectException();
  const CGAffineTransform t = transform();
  // The other path's points are already bottom-left, mirrored against its own height, so they are
  // not turned again.
  CGPathAddPath(path(), &t, other->path());
}

bool CGPath::ContainsPoint(float x, float y) {
  const CGAffineTransform t = transform();
  return CGPathContainsPoint(path(), &t, CGPoint{x, turned(y)}, false);
}

CGRect CGPath::BoundingBox() {
  CGRect r = CGPathGetBoundingBox(path());
  // The upper edge in system coordinates is origin.y plus the box's height, so that sum is
  // mirrored: with path height 100, a box at y 10 and 20 high gets a top of 70.
  r.origin.y = turned(r.origin.y + r.size.height);
  return r;
}

// Applies m to the stored segments by copying them into a new path. The old path is the source of
// that copy, so it is released after CGPathAddPath and before the handle is replaced.
void CGPath::replaceWith(CGAffineTransform m) {
  CGMutablePathRef n = CGPathCreateMutable();
  const CGAffineTransform t = CoreGraphics::TransformOf(CoreGraphics::MemoryBlock(m));
  CGPathAddPath(n, &t, path());
  CGPathRelease(path());
  Handle(n);
}

void CGPath::Rotate(float degrees) {
  replaceWith(CGAffineTransformMakeRotation(CoreGraphics::Radian(degrees)));
}

void CGPath::Scale(float sx, float sy) {
  replaceWith(CGAffineTransformMakeScale(sx, sy));
}

void CGPath::Move(float dx, float dy) {
  replaceWith(CGAffineTransformMakeTranslation(dx, dy));
}

CGPathPtr CGPath::Clone() {
  // The copy keeps the segments and the height, while its Transformation starts again as the
  // identity.
  return adopt(CGPathCreateMutableCopy(path()), height);
}

void CGPath::AddRoundRect(CGRect r, float radius) {
  // PathShapes draws through this path with a top-left y, so the upper edge is mirrored here
  // first.
  const float top = static_cast<float>(height) - (r.origin.y + r.size.height);
  PathShapes::AddRoundRect(*this, r.origin.x, top, r.size.width, r.size.height, radius);
}
