// Wrapper of a mutable system path made for one drawing context: points
// given top-left become bottom-left as height - y, with the context's area
// height as it was when the path was made; rectangles, ovals and rounded
// rectangles are taken in the system's coordinates.
#pragma once

#include <memory>

#include "foundation_bridge/CFType.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/framework/MemoryBlock.h"

class CGContext;
class CGPath;
using CGPathPtr = std::shared_ptr<CGPath>;

class CGPath : public CFType {
public:
  using CFType::CFType;

  virtual void AddCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y);
  virtual void AddLineToPoint(float x, float y);
  virtual void AddQuadCurveToPoint(float cpx, float cpy, float x, float y);
  virtual void MoveToPoint(float x, float y);
  // The other path's segments as they are; a nil path raises NilObjectException.
  virtual void AddPath(const CGPathPtr& other);
  // The non-zero winding rule, the point top-left.
  virtual bool ContainsPoint(float x, float y);
  // Of every stored point, control points included, top-left.
  virtual CGRect BoundingBox();
  virtual void AddRect(CGRect r);
  virtual void AddOval(CGRect r);
  // About the system origin (the lower-left corner), counter-clockwise.
  virtual void Rotate(float degrees);
  virtual void Scale(float sx, float sy);
  // dx to the right, dy upward.
  virtual void Move(float dx, float dy);
  virtual CGPathPtr Clone();
  // Nine elements from the left edge r below the upper side round the
  // rectangle (taken in system coordinates), corners as quadratic curves;
  // not closed.
  virtual void AddRoundRect(CGRect r, float radius);

  CGMutablePathRef path() const {
    return const_cast<CGMutablePathRef>(static_cast<CGPathRef>(Handle()));
  }

  // A new empty path with the context's area height (a nil context raises
  // NilObjectException).
  static CGPathPtr CreateFromContext(const CGContext* context);
  // A path over a reference it takes over, mirroring against height.
  static CGPathPtr Constructor_OLD(CGMutablePathRef reference, int32_t height);

  MemoryBlockRef Transformation;
  int32_t height = 0;

private:
  CGAffineTransform transform() const;
  float turned(float y) const;
  void replaceWith(CGAffineTransform m);
};
