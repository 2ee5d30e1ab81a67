// An image in Core Image's space (origin bottom-left, y upwards): a picture
// placed at an origin, or a colour that fills the whole plane. A picture
// whose edges are clamped extends its border pixels without limit.
#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Color.h"
#include "platform/framework/Object.h"
#include "platform/framework/Picture.h"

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

  bool IsInfinite() const { return !pixels_ || clamped_; }
  // The finite rectangle of the pixels; for an infinite image a huge rectangle.
  CGRect Extent() const;

  // The pixels inside rect (whole pixels), outside the image black; nil for an empty rect.
  PictureRef RenderRect(const CGRect& rect) const;
  // A new picture of the extent, scaled to width by height unless both are 0;
  // nil for an infinite image. The software flag has no effect here: there is
  // one renderer.
  PictureRef RenderPicture(int width, int height, bool useSoftwareRenderer) const;

  // The pixels and their placement, for filters that work on them directly.
  const PictureRef& pixels() const { return pixels_; }
  float originX() const { return ox_; }
  float originY() const { return oy_; }
  bool clamped() const { return clamped_; }
  const float* constantColor() const { return constant_; }

private:
  PictureRef pixels_;
  float ox_ = 0, oy_ = 0;
  bool clamped_ = false;
  float constant_[3] = {0, 0, 0};
};
