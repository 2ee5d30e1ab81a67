// Makers and helpers over the geometry values, and the packed forms that
// system calls take by pointer.
#pragma once

#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/MemoryBlock.h"

class QWidget;

namespace CoreGraphics {

using ::CGAffineTransform;
using ::CGPoint;
using ::CGRect;
using ::CGSize;

CGPoint CGPointMake(float x, float y);
CGSize CGSizeMake(float width, float height);
CGRect CGRectMake(float x, float y, float width, float height);

float Left(const CGRect& r);
float Top(const CGRect& r);
float Width(const CGRect& r);
float Height(const CGRect& r);
float Right(const CGRect& r);
float Bottom(const CGRect& r);
CGPoint Center(const CGRect& r);

// 16-byte blocks of x, y, width, height; a frame height above 0 measures y
// from the other end of the frame (bottom-left coordinates).
MemoryBlockRef HIRect(const CGRect& r, float frameHeight);
MemoryBlockRef HIRectMake(float x, float y, float width, float height, float frameHeight);

// 24-byte blocks of a, b, c, d, tx, ty.
MemoryBlockRef MakeCGAffineTransform(float a, float b, float c, float d, float tx, float ty);
MemoryBlockRef MemoryBlock(const CGAffineTransform& t);
// The transform a 24-byte block holds; NilObjectException for nil, and
// OutOfBoundsException for a shorter block.
CGAffineTransform TransformOf(const MemoryBlockRef& block);

// Degrees to radians (pi / 180).
float Radian(float degrees);

// Redraws the whole canvas without erasing its background first.
void repaint(QWidget& canvas);

} // namespace CoreGraphics
