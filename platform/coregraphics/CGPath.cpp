#include "platform/coregraphics/CGPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

CGPoint apply(const CGAffineTransform* m, CGFloat x, CGFloat y) {
  CGPoint p{x, y};
  return m ? CGPointApplyAffineTransform(p, *m) : p;
}

QPointF q(const CGPoint& p) {
  return QPointF(p.x, p.y);
}

int pointCount(CGPathElementType type) {
  switch (type) {
  case kCGPathElementMoveToPoint:
  case kCGPathElementAddLineToPoint:
    return 1;
  case kCGPathElementAddQuadCurveToPoint:
    return 2;
  case kCGPathElementAddCurveToPoint:
    return 3;
  default:
    return 0;
  }
}

} // namespace

void CGPathObject::clear() {
  elements_.clear();
  outline_.clear();
  current_ = subpathStart_ = CGPoint{};
  hasCurrent_ = false;
}

void CGPathObject::append(CGPathElementType type, const CGPoint* points, int count) {
  if (count != pointCount(type))
    return;
  // Segments need a point to start from; the system drops them otherwise.
  if (type != kCGPathElementMoveToPoint && !hasCurrent_)
    return;
  Element e{type, {}};
  std::copy(points, points + count, e.points);
  elements_.push_back(e);
  switch (type) {
  case kCGPathElementMoveToPoint:
    outline_.moveTo(q(points[0]));
    subpathStart_ = current_ = points[0];
    hasCurrent_ = true;
    break;
  case kCGPathElementAddLineToPoint:
    outline_.lineTo(q(points[0]));
    break;
  case kCGPathElementAddQuadCurveToPoint:
    outline_.quadTo(q(points[0]), q(points[1]));
    break;
  case kCGPathElementAddCurveToPoint:
    outline_.cubicTo(q(points[0]), q(points[1]), q(points[2]));
    break;
  case kCGPathElementCloseSubpath:
    outline_.closeSubpath();
    current_ = subpathStart_;
    return;
  }
  current_ = points[count - 1];
}

bool CGPathObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CGPathObject&>(other);
  if (o.elements_.size() != elements_.size())
    return false;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element &a = elements_[i], &b = o.elements_[i];
    if (a.type != b.type)
      return false;
    for (int k = 0; k < pointCount(a.type); ++k)
      if (!CGPointEqualToPoint(a.points[k], b.points[k]))
        return false;
  }
  return true;
}

std::string CGPathObject::description() const {
  std::ostringstream out;
  out << "<CGPath " << elements_.size() << " elements>";
  return out.str();
}

CFTypeID CGPathGetTypeID() {
  return kCFRuntimeCGPathTypeID;
}

CGMutablePathRef CGPathCreateMutable() {
  return CFRuntimeCreate<CGPathObject>();
}

CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path) {
  if (!path)
    return nullptr;
  CGMutablePathRef copy = CGPathCreateMutable();
  CGPathAddPath(copy, nullptr, path);
  return copy;
}

CGPathRef CGPathCreateCopy(CGPathRef path) {
  return CGPathCreateMutableCopy(path);
}

CGPathRef CGPathRetain(CGPathRef path) {
  if (path)
    CFRetain(path);
  return path;
}

void CGPathRelease(CGPathRef path) {
  if (path)
    CFRelease(path);
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  if (!path)
    return;
  CGPoint p = apply(m, x, y);
  path->append(kCGPathElementMoveToPoint, &p, 1);
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  if (!path)
    return;
  CGPoint p = apply(m, x, y);
  path->append(kCGPathElementAddLineToPoint, &p, 1);
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx,
                               CGFloat cpy, CGFloat x, CGFloat y) {
  if (!path)
    return;
  CGPoint p[2] = {apply(m, cpx, cpy), apply(m, x, y)};
  path->append(kCGPathElementAddQuadCurveToPoint, p, 2);
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x,
                           CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y) {
  if (!path)
    return;
  CGPoint p[3] = {apply(m, cp1x, cp1y), apply(m, cp2x, cp2y), apply(m, x, y)};
  path->append(kCGPathElementAddCurveToPoint, p, 3);
}

void CGPathCloseSubpath(CGMutablePathRef path) {
  if (path)
    path->append(kCGPathElementCloseSubpath, nullptr, 0);
}

void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
  if (!path)
    return;
  const CGFloat x = rect.origin.x, y = rect.origin.y;
  const CGFloat w = rect.size.width, h = rect.size.height;
  CGPathMoveToPoint(path, m, x, y);
  CGPathAddLineToPoint(path, m, x + w, y);
  CGPathAddLineToPoint(path, m, x + w, y + h);
  CGPathAddLineToPoint(path, m, x, y + h);
  CGPathCloseSubpath(path);
}

void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
  if (!path)
    return;
  rect = CGRectStandardize(rect);
  // Control points at this fraction of the radius give the usual cubic circle.
  const double k = 0.5522847498307936;
  const double rx = rect.size.width / 2.0, ry = rect.size.height / 2.0;
  const double cx = rect.origin.x + rx, cy = rect.origin.y + ry;
  auto f = [](double v) { return static_cast<CGFloat>(v); };
  CGPathMoveToPoint(path, m, f(cx + rx), f(cy));
  CGPathAddCurveToPoint(path, m, f(cx + rx), f(cy - k * ry), f(cx + k * rx), f(cy - ry), f(cx),
                        f(cy - ry));
  CGPathAddCurveToPoint(path, m, f(cx - k * rx), f(cy - ry), f(cx - rx), f(cy - k * ry), f(cx - rx),
                        f(cy));
  CGPathAddCurveToPoint(path, m, f(cx - rx), f(cy + k * ry), f(cx - k * rx), f(cy + ry), f(cx),
                        f(cy + ry));
  CGPathAddCurveToPoint(path, m, f(cx + k * rx), f(cy + ry), f(cx + rx), f(cy + k * ry), f(cx + rx),
                        f(cy));
  CGPathCloseSubpath(path);
}

void CGPathAddPath(CGMutablePathRef path1, const CGAffineTransform* m, CGPathRef path2) {
  if (!path1 || !path2)
    return;
  // A copy, so that a path appended to itself is read as it was.
  const std::vector<CGPathObject::Element> elements = path2->elements();
  for (const auto& e : elements) {
    CGPoint p[3];
    const int n = pointCount(e.type);
    for (int i = 0; i < n; ++i)
      p[i] = apply(m, e.points[i].x, e.points[i].y);
    path1->append(e.type, p, n);
  }
}

bool CGPathIsEmpty(CGPathRef path) {
  return !path || path->elements().empty();
}

bool CGPathEqualToPath(CGPathRef path1, CGPathRef path2) {
  if (path1 == path2)
    return true;
  if (!path1 || !path2)
    return false;
  return path1->equals(*path2);
}

CGPoint CGPathGetCurrentPoint(CGPathRef path) {
  return path && path->hasCurrentPoint() ? path->currentPoint() : CGPointZero;
}

CGRect CGPathGetBoundingBox(CGPathRef path) {
  if (CGPathIsEmpty(path))
    return CGRectNull;
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const auto& e : path->elements())
    for (int i = 0; i < pointCount(e.type); ++i) {
      x0 = std::min<double>(x0, e.points[i].x);
      x1 = std::max<double>(x1, e.points[i].x);
      y0 = std::min<double>(y0, e.points[i].y);
      y1 = std::max<double>(y1, e.points[i].y);
    }
  return CGRect{{static_cast<CGFloat>(x0), static_cast<CGFloat>(y0)},
                {static_cast<CGFloat>(x1 - x0), static_cast<CGFloat>(y1 - y0)}};
}

CGRect CGPathGetPathBoundingBox(CGPathRef path) {
  if (CGPathIsEmpty(path))
    return CGRectNull;
  QRectF r = path->painterPath().boundingRect();
  return CGRect{{static_cast<CGFloat>(r.x()), static_cast<CGFloat>(r.y())},
                {static_cast<CGFloat>(r.width()), static_cast<CGFloat>(r.height())}};
}

bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill) {
  if (CGPathIsEmpty(path))
    return false;
  CGPoint p = apply(m, point.x, point.y);
  QPainterPath outline = path->painterPath();
  outline.setFillRule(eoFill ? Qt::OddEvenFill : Qt::WindingFill);
  return outline.contains(QPointF(p.x, p.y));
}

void CGPathApply(CGPathRef path, void* info, CGPathApplierFunction function) {
  if (!path || !function)
    return;
  for (CGPathObject::Element e : path->elements()) {
    CGPathElement element{e.type, e.points};
    function(info, &element);
  }
}
