// Helpers of the filters that work pixel by pixel: one image mapped through a
// function, or two images rendered over one frame.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/coreimage/CIImage.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace CIPixelFilters {

// f(Pixel32) -> Pixel32 over the image's pixels (or its one colour), keeping its
// placement and its clamped edges; nil for nil.
template <typename F> CIImageRef Map(const CIImageRef& in, F f) {
  if (!in)
    return nullptr;
  if (!in->pixels()) {
    const float* c = in->constantColor();
    auto byte = [](float v) { return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255); };
    const Pixel32 p = f(makePixel(byte(c[0]), byte(c[1]), byte(c[2])));
    return CIImage::Constant(red(p) / 255.0f, green(p) / 255.0f, blue(p) / 255.0f);
  }
  const Picture& src = *in->pixels();
  PictureRef out = ImageKit::NewKitPicture(src.Width(), src.Height());
  ImageKit::MapPixels(src, *out, nullptr, f);
  CIImageRef result = CIImage::FromPicture(out, in->originX(), in->originY());
  return in->clamped() ? CIImage::Clamped(result) : result;
}

// Two images over one frame: the input's extent, or the background's when the
// input has none. False when neither is finite or a side is missing. The
// pictures are for reading: they may be the images' own.
struct Pair {
  CGRect extent;
  PictureRef input, background;
};
bool Render(const CIImageRef& input, const CIImageRef& background, Pair& out);

// A picture as an image at the frame's origin.
inline CIImageRef Placed(const PictureRef& picture, const CGRect& extent) {
  return CIImage::FromPicture(picture, extent.origin.x, extent.origin.y);
}

} // namespace CIPixelFilters
