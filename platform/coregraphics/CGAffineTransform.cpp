#include "platform/coregraphics/CGAffineTransform.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

const CGAffineTransform CGAffineTransformIdentity{1, 0, 0, 1, 0, 0};

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx,
                                        CGFloat ty) {
  return CGAffineTransform{a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
  return CGAffineTransform{1, 0, 0, 1, tx, ty};
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
  return CGAffineTransform{sx, 0, 0, sy, 0, 0};
}

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
  double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  // Quarter turns given in single precision land exactly on the axes, so
  // that pixels turned by them stay whole pixels.
  constexpr double kAxis = 1e-6;
  if (std::abs(c) < kAxis) {
    c = 0;
    s = s > 0 ? 1 : -1;
  } else if (std::abs(s) < kAxis) {
    s = 0;
    c = c > 0 ? 1 : -1;
  }
  return CGAffineTransform{static_cast<CGFloat>(c),
                           static_cast<CGFloat>(s),
                           static_cast<CGFloat>(-s),
                           static_cast<CGFloat>(c),
                           0,
                           0};
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2) {
  return CGAffineTransformFromQTransform(CGAffineTransformToQTransform(t1) *
                                         CGAffineTransformToQTransform(t2));
}

CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty) {
  return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy) {
  return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle) {
  return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t) {
  bool invertible = false;
  QTransform inverse = CGAffineTransformToQTransform(t).inverted(&invertible);
  return invertible ? CGAffineTransformFromQTransform(inverse) : t;
}

bool CGAffineTransformIsIdentity(CGAffineTransform t) {
  return CGAffineTransformEqualToTransform(t, CGAffineTransformIdentity);
}

bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2) {
  return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx &&
         t1.ty == t2.ty;
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t) {
  double x = p.x, y = p.y;
  return CGPoint{static_cast<CGFloat>(t.a * x + t.c * y + t.tx),
                 static_cast<CGFloat>(t.b * x + t.d * y + t.ty)};
}

CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t) {
  double w = s.width, h = s.height;
  return CGSize{static_cast<CGFloat>(t.a * w + t.c * h), static_cast<CGFloat>(t.b * w + t.d * h)};
}

CGRect CGRectApplyAffineTransform(CGRect r, CGAffineTransform t) {
  if (CGRectIsNull(r))
    return r;
  r = CGRectStandardize(r);
  const CGPoint corners[4] = {
      CGPointApplyAffineTransform(r.origin, t),
      CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y}, t),
      CGPointApplyAffineTransform({r.origin.x, r.origin.y + r.size.height}, t),
      CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y + r.size.height}, t)};
  CGFloat x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const CGPoint& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return CGRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

QTransform CGAffineTransformToQTransform(CGAffineTransform t) {
  return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

CGAffineTransform CGAffineTransformFromQTransform(const QTransform& m) {
  return CGAffineTransform{static_cast<CGFloat>(m.m11()), static_cast<CGFloat>(m.m12()),
                           static_cast<CGFloat>(m.m21()), static_cast<CGFloat>(m.m22()),
                           static_cast<CGFloat>(m.dx()),  static_cast<CGFloat>(m.dy())};
}
