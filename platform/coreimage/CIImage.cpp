#include "platform/coreimage/CIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/ScaleEffect.h"

CIImageRef CIImage::FromPicture(const PictureRef& picture, float originX, float originY) {
  if (!picture)
    return nullptr;
  auto image = std::make_shared<CIImage>();
  image->pixels_ = picture;
  image->ox_ = originX;
  image->oy_ = originY;
  return image;
}

CIImageRef CIImage::Constant(float red, float green, float blue) {
  auto image = std::make_shared<CIImage>();
  image->constant_[0] = red;
  image->constant_[1] = green;
  image->constant_[2] = blue;
  return image;
}

CIImageRef CIImage::Clamped(const CIImageRef& image) {
  if (!image)
    return nullptr;
  auto out = std::make_shared<CIImage>(*image);
  if (out->pixels_)
    out->clamped_ = true;
  return out;
}

CGRect CIImage::Extent() const {
  if (IsInfinite()) {
    constexpr float huge = 1e30f;
    return CGRect{{-huge / 2, -huge / 2}, {huge, huge}};
  }
  return CGRect{{ox_, oy_},
                {static_cast<float>(pixels_->Width()), static_cast<float>(pixels_->Height())}};
}

PictureRef CIImage::RenderRect(const CGRect& rect) const {
  const int rx = static_cast<int>(std::floor(rect.origin.x));
  const int ry = static_cast<int>(std::floor(rect.origin.y));
  const int rw = static_cast<int>(std::lround(rect.size.width));
  const int rh = static_cast<int>(std::lround(rect.size.height));
  if (rw < 1 || rh < 1)
    return nullptr;
  PictureRef out = ImageKit::NewKitPicture(rw, rh);
  if (!pixels_) {
    auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); };
    out->image().fill(makePixel(byte(constant_[0]), byte(constant_[1]), byte(constant_[2])));
    return out;
  }
  const Picture& src = *pixels_;
  const int w = src.Width(), h = src.Height();
  const int px = static_cast<int>(std::floor(ox_)), py = static_cast<int>(std::floor(oy_));
  ParallelRows(rh, [&](int begin, int end) {
    for (int j = begin; j < end; ++j) {
      // Row j of the result is the line y = ry + rh - 1 - j; picture rows run top-down.
      int sy = (py + h - 1) - (ry + rh - 1 - j);
      Pixel32* o = out->scanLine(j);
      if (!clamped_ && (sy < 0 || sy >= h)) {
        std::fill(o, o + rw, makePixel(0, 0, 0));
        continue;
      }
      const Pixel32* in = src.constScanLine(std::clamp(sy, 0, h - 1));
      for (int i = 0; i < rw; ++i) {
        int sx = rx + i - px;
        if (sx >= 0 && sx < w)
          o[i] = in[sx];
        else
          o[i] = clamped_ ? in[std::clamp(sx, 0, w - 1)] : makePixel(0, 0, 0);
      }
    }
  });
  return out;
}

PictureRef CIImage::RenderPicture(int width, int height, bool) const {
  if (IsInfinite())
    return nullptr;
  PictureRef out = ImageKit::CopyPixels(*pixels_);
  if (width > 0 && height > 0 && (width != out->Width() || height != out->Height()))
    out = ImageKit::BilinearScale(*out, width, height);
  return out;
}
