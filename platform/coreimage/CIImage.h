// An image in Core Image's space (origin bottom-left, y upwards): a picture
// placed at an origin, a colour that fills the whole plane, or pixels
// computed on demand (generators and the transforms of other images). A
// picture whose edges are clamped extends its border pixels without limit.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Color.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

// The common part of two rectangles; empty (size 0) when they do not meet.
CGRect CIIntersection(const CGRect& a, const CGRect& b);

class CIImage;
using CIImageRef = std::shared_ptr<CIImage>;

class CIImage : public Object {
public:
  // Nil for a nil picture. The picture is shared, not copied; filters never
  // write into it.
  static CIImageRef FromPicture(const PictureRef& picture, float originX = 0, float originY = 0);
  // A plane of one colour (components 0..1).
  static CIImageRef Constant(float red, float green, float blue);
  // The same pixels with their border extended without limit.
  static CIImageRef Clamped(const CIImageRef& image);
  // The colour of the whole pixel (x, y); it must be safe to call from several threads.
  using PixelFunction = std::function<Pixel32(int x, int y)>;
  // Pixels computed when they are rendered, over the whole plane or within extent.
  static CIImageRef Procedural(PixelFunction pixel);
  static CIImageRef Procedural(PixelFunction pixel, const CGRect& extent);

  bool IsInfinite() const { return procedural_ ? !hasExtent_ || clamped_ : !pixels_ || clamped_; }
  bool IsProcedural() const { return static_cast<bool>(procedural_); }
  // The colour of the whole pixel (x, y) of any kind of image; black outside
  // a finite extent.
  Pixel32 PixelAt(int x, int y) const;
  // The finite rectangle of the pixels; for an infinite image a huge rectangle.
  CGRect Extent() const;

  // The pixels inside rect (whole pixels), outside the image black; nil for an empty rect.
  PictureRef RenderRect(const CGRect& rect) const;
  // The same for reading only: the image's own picture when it covers exactly
  // rect, without a copy.
  PictureRef PixelsFor(const CGRect& rect) const;
  // A new picture of the extent, scaled to width by height unless both are 0;
  // nil for an infinite image. The software flag has no effect here: there is
  // one renderer.
  PictureRef RenderPicture(int width, int height, bool useSoftwareRenderer) const;

  // The pixels and their placement, for filters that work on them directly.
  // A finite procedural image computes its pixels on the first call.
  const PictureRef& pixels() const;
  float originX() const { return procedural_ && hasExtent_ ? extent_.origin.x : ox_; }
  float originY() const { return procedural_ && hasExtent_ ? extent_.origin.y : oy_; }
  bool clamped() const { return clamped_; }
  const float* constantColor() const { return constant_; }

private:
  PictureRef pixels_;
  float ox_ = 0, oy_ = 0;
  bool clamped_ = false;
  float constant_[3] = {0, 0, 0};
  std::shared_ptr<const PixelFunction> procedural_;
  bool hasExtent_ = false;
  CGRect extent_;
  int bounds_[4] = {0, 0, -1, -1}; // first and last whole column and row of extent_
  struct Rendered {
    std::once_flag once;
    PictureRef pixels;
  };
  std::shared_ptr<Rendered> rendered_;
};
