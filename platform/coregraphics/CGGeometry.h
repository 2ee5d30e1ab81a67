// Core Graphics geometry values laid out as the 32-bit system structures:
// single-precision fields in order, no padding.
#pragma once

// The system's real type on 32-bit Intel.
typedef float CGFloat;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
};

// A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
struct CGAffineTransform {
  CGFloat a = 1;
  CGFloat b = 0;
  CGFloat c = 0;
  CGFloat d = 1;
  CGFloat tx = 0;
  CGFloat ty = 0;
};

static_assert(sizeof(CGPoint) == 8 && sizeof(CGSize) == 8);
static_assert(sizeof(CGRect) == 16 && sizeof(CGAffineTransform) == 24);

extern const CGPoint CGPointZero;
extern const CGSize CGSizeZero;
extern const CGRect CGRectZero;
// The rectangle of nothing: an infinite origin and a zero size, as the system
// answers for the bounding box of an empty path or an empty intersection.
extern const CGRect CGRectNull;

bool CGRectIsNull(CGRect r);
// Null, or a zero width or height.
bool CGRectIsEmpty(CGRect r);
// The same rectangle with a width and height of 0 or more.
CGRect CGRectStandardize(CGRect r);
CGFloat CGRectGetMinX(CGRect r);
CGFloat CGRectGetMidX(CGRect r);
CGFloat CGRectGetMaxX(CGRect r);
CGFloat CGRectGetMinY(CGRect r);
CGFloat CGRectGetMidY(CGRect r);
CGFloat CGRectGetMaxY(CGRect r);
CGFloat CGRectGetWidth(CGRect r);
CGFloat CGRectGetHeight(CGRect r);
bool CGRectEqualToRect(CGRect a, CGRect b);
bool CGPointEqualToPoint(CGPoint a, CGPoint b);
bool CGSizeEqualToSize(CGSize a, CGSize b);
// Both standardized first; CGRectNull when they do not meet.
CGRect CGRectIntersection(CGRect a, CGRect b);
// A null rectangle counts as nothing.
CGRect CGRectUnion(CGRect a, CGRect b);
bool CGRectContainsPoint(CGRect r, CGPoint p);
