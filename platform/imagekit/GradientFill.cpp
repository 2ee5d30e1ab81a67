#include "platform/imagekit/GradientFill.h"

#include <algorithm>
#include <cmath>

#include "platform/imagekit/KitKernels.h"

namespace ImageKit {
namespace {

// The gradient's value at t (0..1) as premultiplied channel adds and the kept fraction.
struct Mix {
  double keep, r, g, b;
};

Mix mixAt(const GradientStop& a, const GradientStop& b, double t) {
  const double alpha = std::clamp(a.opacity + (b.opacity - a.opacity) * t, 0.0, 1.0);
  auto ch = [&](int ca, int cb) { return (ca + (cb - ca) * t) * alpha; };
  return {1 - alpha, ch(red(a.colour), red(b.colour)), ch(green(a.colour), green(b.colour)),
          ch(blue(a.colour), blue(b.colour))};
}

Pixel32 over(Pixel32 p, const Mix& m) {
  auto ch = [&](int c, double add) { return clamp255(static_cast<int>(c * m.keep + add + 0.5)); };
  return makePixel(ch(red(p), m.r), ch(green(p), m.g), ch(blue(p), m.b));
}

} // namespace

void FillVerticalGradient(Picture& picture, const GradientStop& top, const GradientStop& bottom) {
  const int w = picture.Width(), h = picture.Height();
  const WritableRows rows(picture);
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const Mix m = mixAt(top, bottom, h > 1 ? static_cast<double>(y) / (h - 1) : 0.0);
      Pixel32* row = rows[y];
      for (int x = 0; x < w; ++x)
        row[x] = over(row[x], m);
    }
  });
}

void FillRadialGradient(Picture& picture, double cx, double cy, double radius,
                        const GradientStop& centre, const GradientStop& edge) {
  if (!(radius > 0))
    return;
  const int w = picture.Width(), h = picture.Height();
  const WritableRows rows(picture);
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = rows[y];
      const double dy = y + 0.5 - cy;
      for (int x = 0; x < w; ++x) {
        const double dx = x + 0.5 - cx;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > radius)
          continue;
        row[x] = over(row[x], mixAt(centre, edge, d / radius));
      }
    }
  });
}

} // namespace ImageKit
