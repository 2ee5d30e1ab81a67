#include "platform/imagekit/PolarCoordinatesEffect.h"

#include <cmath>
#include <numbers>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Clockwise from straight up on screen (rows grow downward), by quadrant.
double clockwiseAngle(double dx, double dy) {
  if (dy == 0) {
    if (dx == 0)
      return std::numbers::pi / 2;
    return dx > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  }
  if (dy < 0) {
    const double t = std::atan(dx / -dy);
    return t < 0 ? t + kTwoPi : t;
  }
  return std::numbers::pi - std::atan(dx / dy);
}

// Bilinear sample at (xs, ys); back where the rounded point or a neighbour is outside.
Pixel32 sample(const ReadableRows& src, int w, int h, double xs, double ys, Pixel32 back) {
  if (!(xs + 0.5 >= 0) || !(ys + 0.5 >= 0))
    return back; // also NaN
  const double rx = std::trunc(xs + 0.5), ry = std::trunc(ys + 0.5);
  if (rx > w - 1 || ry > h - 1)
    return back;
  const double fx0 = std::trunc(xs), fy0 = std::trunc(ys);
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const double fx = xs - fx0, fy = ys - fy0;
  auto at = [&](int x, int y) {
    return x < 0 || y < 0 || x >= w || y >= h ? back : src[y][x];
  };
  const Pixel32 p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1),
                p11 = at(x0 + 1, y0 + 1);
  auto channel = [&](int (*c)(Pixel32)) {
    const double top = c(p00) + (c(p10) - c(p00)) * fx;
    const double bottom = c(p01) + (c(p11) - c(p01)) * fx;
    return static_cast<int>(top + (bottom - top) * fy);
  };
  return makePixel(channel(red), channel(green), channel(blue));
}

} // namespace

PictureRef PolarCoordinatesPicture(const Picture& source, bool rectangularToPolar, bool flipMapping,
                                   const Color& back) {
  const int w = source.Width(), h = source.Height();
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0, radius = std::min(cx, cy);
  const Pixel32 backPixel = back.ToPixel();
  PictureRef out = NewKitPicture(w, h);
  // Rows fetched once, before the workers: each pixel reads four.
  const ReadableRows in(source);
  const WritableRows to(*out);
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* o = to[y];
      for (int x = 0; x < w; ++x) {
        double xs, ys;
        if (rectangularToPolar) {
          const double dx = x - cx, dy = y - cy;
          const double d = std::sqrt(dx * dx + dy * dy);
          xs = (w - 1) * clockwiseAngle(dx, dy) / kTwoPi;
          if (!flipMapping)
            xs = w - 1 - xs;
          // A picture one pixel across has no radius: only its centre maps.
          ys = radius > 0 ? d * h / radius : (d == 0 ? 0 : -1);
        } else {
          const double column = flipMapping ? x : w - 1 - x;
          const double t = w > 1 ? kTwoPi * column / (w - 1) : 0;
          const double d = y * radius / h;
          xs = cx + d * std::sin(t);
          ys = cy - d * std::cos(t);
        }
        o[x] = sample(in, w, h, xs, ys, backPixel);
      }
    }
  });
  return out;
}

} // namespace ImageKit

PictureRef PolarCoordinatesEffect::Apply(const PictureRef& source) const {
  if (!source)
    return nullptr;
  return ImageKit::PolarCoordinatesPicture(*source, RectangularToPolar, FlipMapping, BackColor);
}
