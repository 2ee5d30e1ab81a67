/*
 * Builds and measures geometry values and packs them into memory blocks as consecutive four-byte
 * floats. The makers write each field at a fixed offset and TransformOf reads the same offsets
 * back, so both sides of the transform layout must change together. Rectangles are not normalised:
 * a negative width or height goes through the arithmetic as it is.
 */
#include "graphics/CoreGraphics.h"

#include <QWidget>
#include <numbers>

#include "platform/framework/Exceptions.h"

namespace CoreGraphics {

CGPoint CGPointMake(float x, float y) {
  return CGPoint{x, y};
}
CGSize CGSizeMake(float width, float height) {
  return CGSize{width, height};
}
CGRect CGRectMake(float x, float y, float width, float height) {
  return CGRect{CGPointMake(x, y), CGSizeMake(width, height)};
}

float Left(const CGRect& r) {
  return r.origin.x;
}
float Top(const CGRect& r) {
  return r.origin.y;
}
float Width(const CGRect& r) {
  return r.size.width;
}
float Height(const CGRect& r) {
  return r.size.height;
}
float Right(const CGRect& r) {
  return r.origin.x + r.size.width;
}
float Bottom(const CGRect& r) {
  return r.origin.y + r.size.height;
}

CGPoint Center(const CGRect& r) {
  // The halving and the sum are done in double, so the result is rounded to float only once.
  double x = static_cast<double>(r.origin.x) + static_cast<double>(r.size.width) / 2.0;
  double y = static_cast<double>(r.origin.y) + static_cast<double>(r.size.height) / 2.0;
  return CGPointMake(static_cast<float>(x), static_cast<float>(y));
}

MemoryBlockRef HIRect(const CGRect& r, float frameHeight) {
  return HIRectMake(r.origin.x, r.origin.y, r.size.width, r.size.height, frameHeight);
}

MemoryBlockRef HIRectMake(float x, float y, float width, float height, float frameHeight) {
  auto block = ::MemoryBlock::Create(16);
  // In a frame 100 high, a rectangle at y 10 with height 20 gets y 70, its lower edge measured
  // from the bottom.
  if (frameHeight > 0)
    y = frameHeight - (y + height);
  block->SingleValue(0, x);
  block->SingleValue(4, y);
  block->SingleValue(8, width);
  block->SingleValue(12, height);
  return block;
}

MemoryBlockRef MakeCGAffineTransform(float a, float b, float c, float d, float tx, float ty) {
  auto block = ::MemoryBlock::Create(24);
  const float values[] = {a, b, c, d, tx, ty};
  for (int i = 0; i < 6; ++i)
    block->SingleValue(static_cast<size_t>(i) * 4, values[i]);
  return block;
}

MemoryBlockRef MemoryBlock(const CGAffineTransform& t) {
  return MakeCGAffineTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

CGAffineTransform TransformOf(const MemoryBlockRef& block) {
  // The :: is needed because MemoryBlock alone names the function of this namespace here, not the
  // class.
  const ::MemoryBlock& b = Deref(block);
  return CGAffineTransform{b.SingleValue(0),  b.SingleValue(4),  b.SingleValue(8),
                           b.SingleValue(12), b.SingleValue(16), b.SingleValue(20)};
}

float Radian(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0);
}

void repaint(QWidget& canvas) {
  // Only schedules a paint event; the painting happens later, from Qt's event loop.
  canvas.update(0, 0, canvas.width(), canvas.height());
}

} // namespace CoreGraphics
