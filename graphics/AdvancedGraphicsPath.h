// The path object of AdvancedGraphics: points given top-left are mirrored
// against the height of the drawing object the path was made for, so that
// the path lands right in its bottom-left context. Its system functions are
// bound by name from "Carbon" at each call.
#pragma once

#include <memory>

#include "platform/coregraphics/CGPath.h"
#include "platform/framework/MemoryBlock.h"

class AdvancedGraphics;
class AdvancedGraphicsPath;
using AdvancedGraphicsPathRef = std::shared_ptr<AdvancedGraphicsPath>;

class AdvancedGraphicsPath {
public:
  // A nil drawing object raises NilObjectException.
  explicit AdvancedGraphicsPath(const AdvancedGraphics* graphics);
  virtual ~AdvancedGraphicsPath();
  AdvancedGraphicsPath(const AdvancedGraphicsPath&) = delete;
  AdvancedGraphicsPath& operator=(const AdvancedGraphicsPath&) = delete;

  virtual void AddCurveToPoint(float cp1x, float cp1y, float cp2x, float cp2y, float x, float y);
  virtual void AddLineToPoint(float x, float y);
  virtual void AddQuadCurveToPoint(float cpx, float cpy, float x, float y);
  virtual void MoveToPoint(float x, float y);
  // The other path's points are system points already; a nil path raises
  // NilObjectException.
  virtual void AddPath(const AdvancedGraphicsPathRef& other);
  // The point top-left; the non-zero winding rule.
  virtual bool ContainsPoint(float x, float y);
  // The box of every stored point, control points included, top-left.
  virtual CGRect BoundingBox();
  // A rectangle in system coordinates, unmirrored.
  virtual void AddRect(CGRect r);
  // The whole-path transforms act about the system origin, the bottom-left
  // corner: (0, height) in top-left terms.
  virtual void Rotate(float degrees);
  virtual void Scale(float sx, float sy);
  // The corner (0, height) lands on (dx, dy).
  virtual void MovePath(float dx, float dy);
  // A rectangle top-left.
  virtual void AddOval(CGRect r);

  CGMutablePathRef handle = nullptr;
  MemoryBlockRef Transformation;

private:
  CGAffineTransform transform() const;
  float mirrored(float y) const;
  void replaceWith(CGAffineTransform m);
  int32_t height = 0;
};
