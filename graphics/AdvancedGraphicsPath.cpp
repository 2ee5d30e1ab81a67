#include "graphics/AdvancedGraphicsPath.h"

#include "graphics/AdvancedGraphics.h"
#include "graphics/CoreGraphics.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace {
constexpr const char* kCarbon = "Carbon";
}

AdvancedGraphicsPath::AdvancedGraphicsPath(const AdvancedGraphics* graphics) {
  handle = PD_BIND(kCarbon, CGPathCreateMutable)();
  // No destructor runs for an object whose constructor raises.
  try {
    if (!graphics)
      throw NilObjectException();
    height = graphics->Height;
    Transformation = CoreGraphics::MakeCGAffineTransform(1, 0, 0, 1, 0, 0);
  } catch (...) {
    CGPathRelease(handle);
    throw;
  }
}

AdvancedGraphicsPath::~AdvancedGraphicsPath() {
  if (handle)
    CGPathRelease(handle);
}

CGAffineTransform AdvancedGraphicsPath::transform() const {
  return CoreGraphics::TransformOf(Transformation);
}

float AdvancedGraphicsPath::mirrored(float y) const {
  return static_cast<float>(static_cast<double>(height) - static_cast<double>(y));
}

void AdvancedGraphicsPath::MoveToPoint(float x, float y) {
  auto fn = PD_BIND(kCarbon, CGPathMoveToPoint);
  const CGAffineTransform t = transform();
  fn(handle, &t, x, mirrored(y));
}

void AdvancedGraphicsPath::AddLineToPoint(float x, float y) {
  auto fn = PD_BIND(kCarbon, CGPathAddLineToPoint);
  const CGAffineTransform t = transform();
  fn(handle, &t, x, mirrored(y));
}

void AdvancedGraphicsPath::AddQuadCurveToPoint(float cpx, float cpy, float x, float y) {
  auto fn = PD_BIND(kCarbon, CGPathAddQuadCurveToPoint);
  const CGAffineTransform t = transform();
  fn(handle, &t, cpx, mirrored(cpy), x, mirrored(y));
}

void AdvancedGraphicsPath::AddCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x,
                                           float y) {
  auto fn = PD_BIND(kCarbon, CGPathAddCurveToPoint);
  const CGAffineTransform t = transform();
  fn(handle, &t, cp1x, mirrored(cp1y), cp2x, mirrored(cp2y), x, mirrored(y));
}

void AdvancedGraphicsPath::AddRect(CGRect r) {
  auto fn = PD_BIND(kCarbon, CGPathAddRect);
  const CGAffineTransform t = transform();
  fn(handle, &t, r);
}

void AdvancedGraphicsPath::AddOval(CGRect r) {
  auto fn = PD_BIND(kCarbon, CGPathAddEllipseInRect);
  const CGAffineTransform t = transform();
  fn(handle, &t, CGRect{{r.origin.x, mirrored(r.origin.y + r.size.height)}, r.size});
}

void AdvancedGraphicsPath::AddPath(const AdvancedGraphicsPathRef& other) {
  if (!other)
    throw NilObjectException();
  auto fn = PD_BIND(kCarbon, CGPathAddPath);
  const CGAffineTransform t = transform();
  fn(handle, &t, other->handle);
}

bool AdvancedGraphicsPath::ContainsPoint(float x, float y) {
  auto fn = PD_BIND(kCarbon, CGPathContainsPoint);
  const CGAffineTransform t = transform();
  return fn(handle, &t, CGPoint{x, mirrored(y)}, false);
}

CGRect AdvancedGraphicsPath::BoundingBox() {
  CGRect r = PD_BIND(kCarbon, CGPathGetBoundingBox)(handle);
  r.origin.y = mirrored(r.origin.y + r.size.height);
  return r;
}

void AdvancedGraphicsPath::replaceWith(CGAffineTransform m) {
  auto create = PD_BIND(kCarbon, CGPathCreateMutable);
  auto add = PD_BIND(kCarbon, CGPathAddPath);
  auto release = PD_BIND(kCarbon, CGPathRelease);
  CGMutablePathRef n = create();
  const CGAffineTransform t = CoreGraphics::TransformOf(CoreGraphics::MemoryBlock(m));
  add(n, &t, handle);
  release(handle);
  handle = n;
}

void AdvancedGraphicsPath::Rotate(float degrees) {
  replaceWith(PD_BIND(kCarbon, CGAffineTransformMakeRotation)(CoreGraphics::Radian(degrees)));
}

void AdvancedGraphicsPath::Scale(float sx, float sy) {
  replaceWith(PD_BIND(kCarbon, CGAffineTransformMakeScale)(sx, sy));
}

void AdvancedGraphicsPath::MovePath(float dx, float dy) {
  replaceWith(PD_BIND(kCarbon, CGAffineTransformMakeTranslation)(dx, mirrored(dy)));
}
