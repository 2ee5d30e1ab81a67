// "CIAffineTransform" (inputTransform): the input moved, turned or scaled by
// the transform, sampled bilinearly; its extent is the bounding box of the
// transformed extent. The pixels are computed only where they are rendered,
// so reducing a large generated image costs only the reduced pixels.
#include <algorithm>
#include <cmath>

#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/NSAffineTransform.h"

namespace {

class CIAffineTransform : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage();
    auto t = Value("inputTransform").As<NSAffineTransform>();
    if (!in || !t || t->IsIdentity())
      return in;
    const CGAffineTransform m = t->Matrix;
    const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    if (det == 0 || !std::isfinite(det))
      return nullptr;
    // The inverse maps an output pixel's centre back into the input.
    const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
    auto pixel = [in, ia, ib, ic, id, itx, ity](int x, int y) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double u = ia * cx + ic * cy + itx - 0.5, v = ib * cx + id * cy + ity - 0.5;
      const double fu = std::floor(u), fv = std::floor(v);
      if (!std::isfinite(fu) || !std::isfinite(fv) || std::abs(fu) > 1e9 || std::abs(fv) > 1e9)
        return makePixel(0, 0, 0);
      const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
      const double fx = u - fu, fy = v - fv;
      const Pixel32 p00 = in->PixelAt(x0, y0), p10 = in->PixelAt(x0 + 1, y0),
                    p01 = in->PixelAt(x0, y0 + 1), p11 = in->PixelAt(x0 + 1, y0 + 1);
      auto channel = [&](int (*c)(Pixel32)) {
        const double v0 = c(p00) + (c(p10) - c(p00)) * fx, v1 = c(p01) + (c(p11) - c(p01)) * fx;
        return clamp255(static_cast<int>(std::lround(v0 + (v1 - v0) * fy)));
      };
      return makePixel(channel(red), channel(green), channel(blue));
    };
    if (in->IsInfinite())
      return CIImage::Procedural(pixel);
    const CGRect e = in->Extent();
    const double xs[2] = {e.origin.x, static_cast<double>(e.origin.x) + e.size.width};
    const double ys[2] = {e.origin.y, static_cast<double>(e.origin.y) + e.size.height};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs)
      for (double y : ys) {
        const double tx = m.a * x + m.c * y + m.tx, ty = m.b * x + m.d * y + m.ty;
        x0 = std::min(x0, tx);
        x1 = std::max(x1, tx);
        y0 = std::min(y0, ty);
        y1 = std::max(y1, ty);
      }
    const CGRect box{{static_cast<float>(x0), static_cast<float>(y0)},
                     {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)}};
    return CIImage::Procedural(pixel, box);
  }
};

const bool registered =
    CIFilter::Register("CIAffineTransform", [] { return std::make_shared<CIAffineTransform>(); });

} // namespace
