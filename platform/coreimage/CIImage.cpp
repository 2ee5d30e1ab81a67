#include "platform/coreimage/CIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/ScaleEffect.h"

CGRect CIIntersection(const CGRect& a, const CGRect& b) {
  const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
  const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
  const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
  return CGRect{{x0, y0}, {std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
}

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
  if (out->pixels_ || (out->procedural_ && out->hasExtent_))
    out->clamped_ = true;
  out->rendered_ = nullptr;
  return out;
}

CIImageRef CIImage::Procedural(PixelFunction pixel) {
  auto image = std::make_shared<CIImage>();
  image->procedural_ = std::make_shared<const PixelFunction>(std::move(pixel));
  return image;
}

CIImageRef CIImage::Procedural(PixelFunction pixel, const CGRect& extent) {
  CIImageRef image = Procedural(std::move(pixel));
  image->hasExtent_ = true;
  image->extent_ = extent;
  image->bounds_[0] = static_cast<int>(std::floor(extent.origin.x));
  image->bounds_[1] = static_cast<int>(std::floor(extent.origin.y));
  image->bounds_[2] = image->bounds_[0] + static_cast<int>(std::lround(extent.size.width)) - 1;
  image->bounds_[3] = image->bounds_[1] + static_cast<int>(std::lround(extent.size.height)) - 1;
  image->rendered_ = std::make_shared<Rendered>();
  return image;
}

Pixel32 CIImage::PixelAt(int x, int y) const {
  if (procedural_) {
    if (hasExtent_) {
      const int x0 = bounds_[0], y0 = bounds_[1], x1 = bounds_[2], y1 = bounds_[3];
      if (x1 < x0 || y1 < y0)
        return makePixel(0, 0, 0);
      if (clamped_) {
        x = std::clamp(x, x0, x1);
        y = std::clamp(y, y0, y1);
      } else if (x < x0 || x > x1 || y < y0 || y > y1) {
        return makePixel(0, 0, 0);
      }
    }
    return (*procedural_)(x, y);
  }
  if (!pixels_) {
    auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); };
    return makePixel(byte(constant_[0]), byte(constant_[1]), byte(constant_[2]));
  }
  const Picture& src = *pixels_;
  const int w = src.Width(), h = src.Height();
  int sx = x - static_cast<int>(std::floor(ox_));
  // Picture rows run top-down, Core Image's y upwards.
  int sy = static_cast<int>(std::floor(oy_)) + h - 1 - y;
  if (clamped_) {
    sx = std::clamp(sx, 0, w - 1);
    sy = std::clamp(sy, 0, h - 1);
  } else if (sx < 0 || sx >= w || sy < 0 || sy >= h) {
    return makePixel(0, 0, 0);
  }
  return src.constScanLine(sy)[sx];
}

const PictureRef& CIImage::pixels() const {
  if (!procedural_ || !rendered_ || IsInfinite())
    return pixels_;
  std::call_once(rendered_->once, [this] { rendered_->pixels = RenderRect(extent_); });
  return rendered_->pixels;
}

CGRect CIImage::Extent() const {
  if (IsInfinite()) {
    constexpr float huge = 1e30f;
    return CGRect{{-huge / 2, -huge / 2}, {huge, huge}};
  }
  if (procedural_)
    return extent_;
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
  if (procedural_) {
    ParallelRows(rh, [&](int begin, int end) {
      for (int j = begin; j < end; ++j) {
        Pixel32* o = out->scanLine(j);
        const int y = ry + rh - 1 - j;
        for (int i = 0; i < rw; ++i)
          o[i] = PixelAt(rx + i, y);
      }
    });
    return out;
  }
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

PictureRef CIImage::PixelsFor(const CGRect& rect) const {
  if (!procedural_ && pixels_ && ox_ == rect.origin.x && oy_ == rect.origin.y &&
      pixels_->Width() == rect.size.width && pixels_->Height() == rect.size.height)
    return pixels_;
  return RenderRect(rect);
}

PictureRef CIImage::RenderPicture(int width, int height, bool) const {
  if (IsInfinite())
    return nullptr;
  PictureRef out = procedural_ ? RenderRect(extent_) : ImageKit::CopyPixels(*pixels_);
  if (!out)
    return nullptr;
  if (width > 0 && height > 0 && (width != out->Width() || height != out->Height()))
    out = ImageKit::BilinearScale(*out, width, height);
  return out;
}
