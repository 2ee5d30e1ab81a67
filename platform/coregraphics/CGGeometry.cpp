#include "platform/coregraphics/CGGeometry.h"

#include <algorithm>
#include <limits>

const CGPoint CGPointZero{};
const CGSize CGSizeZero{};
const CGRect CGRectZero{};
const CGRect CGRectNull{
    {std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()}, {0, 0}};

bool CGRectIsNull(CGRect r) {
  return r.origin.x == std::numeric_limits<CGFloat>::infinity() ||
         r.origin.y == std::numeric_limits<CGFloat>::infinity();
}

bool CGRectIsEmpty(CGRect r) {
  return CGRectIsNull(r) || r.size.width == 0 || r.size.height == 0;
}

CGRect CGRectStandardize(CGRect r) {
  if (CGRectIsNull(r))
    return r;
  if (r.size.width < 0) {
    r.origin.x += r.size.width;
    r.size.width = -r.size.width;
  }
  if (r.size.height < 0) {
    r.origin.y += r.size.height;
    r.size.height = -r.size.height;
  }
  return r;
}

CGFloat CGRectGetMinX(CGRect r) {
  return CGRectStandardize(r).origin.x;
}
CGFloat CGRectGetMinY(CGRect r) {
  return CGRectStandardize(r).origin.y;
}
CGFloat CGRectGetMaxX(CGRect r) {
  r = CGRectStandardize(r);
  return r.origin.x + r.size.width;
}
CGFloat CGRectGetMaxY(CGRect r) {
  r = CGRectStandardize(r);
  return r.origin.y + r.size.height;
}
CGFloat CGRectGetMidX(CGRect r) {
  r = CGRectStandardize(r);
  return r.origin.x + r.size.width / 2;
}
CGFloat CGRectGetMidY(CGRect r) {
  r = CGRectStandardize(r);
  return r.origin.y + r.size.height / 2;
}
CGFloat CGRectGetWidth(CGRect r) {
  return CGRectStandardize(r).size.width;
}
CGFloat CGRectGetHeight(CGRect r) {
  return CGRectStandardize(r).size.height;
}

bool CGPointEqualToPoint(CGPoint a, CGPoint b) {
  return a.x == b.x && a.y == b.y;
}
bool CGSizeEqualToSize(CGSize a, CGSize b) {
  return a.width == b.width && a.height == b.height;
}
bool CGRectEqualToRect(CGRect a, CGRect b) {
  if (CGRectIsNull(a) || CGRectIsNull(b))
    return CGRectIsNull(a) && CGRectIsNull(b);
  a = CGRectStandardize(a);
  b = CGRectStandardize(b);
  return CGPointEqualToPoint(a.origin, b.origin) && CGSizeEqualToSize(a.size, b.size);
}

CGRect CGRectIntersection(CGRect a, CGRect b) {
  if (CGRectIsNull(a) || CGRectIsNull(b))
    return CGRectNull;
  a = CGRectStandardize(a);
  b = CGRectStandardize(b);
  CGFloat x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
  CGFloat x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
  CGFloat y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
  if (x1 < x0 || y1 < y0)
    return CGRectNull;
  return CGRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

CGRect CGRectUnion(CGRect a, CGRect b) {
  if (CGRectIsNull(a))
    return CGRectStandardize(b);
  if (CGRectIsNull(b))
    return CGRectStandardize(a);
  a = CGRectStandardize(a);
  b = CGRectStandardize(b);
  CGFloat x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
  CGFloat x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
  CGFloat y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
  return CGRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

bool CGRectContainsPoint(CGRect r, CGPoint p) {
  if (CGRectIsNull(r))
    return false;
  r = CGRectStandardize(r);
  return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y &&
         p.y < r.origin.y + r.size.height;
}
