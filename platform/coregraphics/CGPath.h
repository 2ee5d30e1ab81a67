// Paths of the system's 2D drawing: subpaths of lines and quadratic and cubic
// curves, kept element by element as they were added (so that bounding boxes
// count control points and a walk gives back every element), drawn and
// hit-tested through an equivalent QPainterPath.
#pragma once

#include <QPainterPath>
#include <vector>

#include "platform/corefoundation/CFRuntime.h"
#include "platform/coregraphics/CGAffineTransform.h"

enum CGPathElementType : int32_t {
  kCGPathElementMoveToPoint = 0,
  kCGPathElementAddLineToPoint = 1,
  kCGPathElementAddQuadCurveToPoint = 2,
  kCGPathElementAddCurveToPoint = 3,
  kCGPathElementCloseSubpath = 4,
};

struct CGPathElement {
  CGPathElementType type;
  CGPoint* points; // 1, 1, 2, 3 or 0 points by type; the end point last
};

class CGPathObject final : public CFRuntimeObject {
public:
  struct Element {
    CGPathElementType type;
    CGPoint points[3];
  };

  CGPathObject() : CFRuntimeObject(kCFRuntimeCGPathTypeID) {}
  bool equals(const CFRuntimeObject& other) const override;
  std::string description() const override;

  const std::vector<Element>& elements() const { return elements_; }
  void append(CGPathElementType type, const CGPoint* points, int count);
  // Empties the path, keeping the storage of its elements.
  void clear();
  // The fill rule of painterPath().
  void setFillRule(Qt::FillRule rule) { outline_.setFillRule(rule); }
  // Where the next segment starts; the start of the subpath after a close.
  bool hasCurrentPoint() const { return hasCurrent_; }
  CGPoint currentPoint() const { return current_; }

  // The same outline as a QPainterPath, kept in step with every append; the
  // fill rule is set by whoever fills it.
  const QPainterPath& painterPath() const { return outline_; }

private:
  std::vector<Element> elements_;
  CGPoint current_{};
  CGPoint subpathStart_{};
  bool hasCurrent_ = false;
  QPainterPath outline_;
};

typedef const CGPathObject* CGPathRef;
typedef CGPathObject* CGMutablePathRef;
typedef void (*CGPathApplierFunction)(void* info, const CGPathElement* element);

CFTypeID CGPathGetTypeID();
CGMutablePathRef CGPathCreateMutable();
// Null for a null path.
CGPathRef CGPathCreateCopy(CGPathRef path);
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path);
CGPathRef CGPathRetain(CGPathRef path);
void CGPathRelease(CGPathRef path);

// Every point is transformed by m (null: unchanged) before it is stored.
void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx,
                               CGFloat cpy, CGFloat x, CGFloat y);
void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x,
                           CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
void CGPathCloseSubpath(CGMutablePathRef path);
// A closed subpath: the origin, then along the width, the height and back.
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
// A closed subpath of four cubic curves from the right end of the middle line.
void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
// Every element of path2, transformed by m.
void CGPathAddPath(CGMutablePathRef path1, const CGAffineTransform* m, CGPathRef path2);

bool CGPathIsEmpty(CGPathRef path);
bool CGPathEqualToPath(CGPathRef path1, CGPathRef path2);
// CGPointZero when the path has no current point.
CGPoint CGPathGetCurrentPoint(CGPathRef path);
// The box of every stored point, control points included; CGRectNull when empty.
CGRect CGPathGetBoundingBox(CGPathRef path);
// The box of the outline itself, without control points that lie outside it.
CGRect CGPathGetPathBoundingBox(CGPathRef path);
// point is transformed by m first; eoFill chooses the even-odd rule over the
// non-zero winding rule. Open subpaths count as closed.
bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill);
void CGPathApply(CGPathRef path, void* info, CGPathApplierFunction function);
