#include "platform/imagekit/MotionBlur.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// More copies than this add nothing visible and would only stall a render.
constexpr int kMaxRepetitions = 1000;

struct Tap {
  int dx, dy;
  uint32_t weight; // of 65536
};

// The linear blur as one kernel: every copy's bilinear weights gathered by
// whole-pixel offset, so copies that share pixels cost one tap.
std::vector<Tap> linearTaps(int copies, double angle, int distance) {
  const double a = angle * std::numbers::pi / 180.0;
  const double ux = std::cos(a) * distance, uy = -std::sin(a) * distance;
  std::map<std::pair<int, int>, double> gathered;
  for (int i = 0; i < copies; ++i) {
    const double ox = i * ux, oy = i * uy;
    const double fx0 = std::floor(ox), fy0 = std::floor(oy);
    const double fx = ox - fx0, fy = oy - fy0;
    const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
    gathered[{x0, y0}] += (1 - fx) * (1 - fy);
    gathered[{x0 + 1, y0}] += fx * (1 - fy);
    gathered[{x0, y0 + 1}] += (1 - fx) * fy;
    gathered[{x0 + 1, y0 + 1}] += fx * fy;
  }
  std::vector<Tap> taps;
  uint32_t total = 0;
  size_t heaviest = 0;
  for (const auto& [offset, w] : gathered) {
    const auto fixed = static_cast<uint32_t>(std::lround(w / copies * 65536));
    if (fixed == 0)
      continue;
    if (taps.empty() || fixed > taps[heaviest].weight)
      heaviest = taps.size();
    taps.push_back({offset.first, offset.second, fixed});
    total += fixed;
  }
  taps[heaviest].weight += 65536 - total; // the weights sum to exactly 1
  return taps;
}

void linearBlur(const Picture& src, Picture& out, const std::vector<Tap>& taps) {
  const int w = src.Width(), h = src.Height();
  ParallelRows(h, [&](int begin, int end) {
    std::vector<uint32_t> r(w), g(w), b(w);
    for (int y = begin; y < end; ++y) {
      std::fill(r.begin(), r.end(), 32768u);
      std::fill(g.begin(), g.end(), 32768u);
      std::fill(b.begin(), b.end(), 32768u);
      for (const Tap& t : taps) {
        const Pixel32* in = src.constScanLine(std::clamp(y + t.dy, 0, h - 1));
        const uint32_t wt = t.weight;
        // Columns whose partner lies inside the row, then the clamped edges.
        const int x0 = std::clamp(-t.dx, 0, w), x1 = std::clamp(w - t.dx, x0, w);
        for (int x = x0; x < x1; ++x) {
          const Pixel32 p = in[x + t.dx];
          r[x] += wt * red(p);
          g[x] += wt * green(p);
          b[x] += wt * blue(p);
        }
        const Pixel32 left = in[0], right = in[w - 1];
        for (int x = 0; x < x0; ++x) {
          r[x] += wt * red(left);
          g[x] += wt * green(left);
          b[x] += wt * blue(left);
        }
        for (int x = x1; x < w; ++x) {
          r[x] += wt * red(right);
          g[x] += wt * green(right);
          b[x] += wt * blue(right);
        }
      }
      Pixel32* o = out.scanLine(y);
      for (int x = 0; x < w; ++x)
        o[x] = makePixel(static_cast<int>(r[x] >> 16), static_cast<int>(g[x] >> 16),
                         static_cast<int>(b[x] >> 16));
    }
  });
}

// One affine copy per step: copy i samples the source at
// centre + M_i * (p - centre), bilinearly, with the edges clamped.
struct Step {
  double xx, xy, yx, yy;
};

void affineBlur(const Picture& src, Picture& out, const std::vector<Step>& steps) {
  const int w = src.Width(), h = src.Height();
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double maxX = w - 1, maxY = h - 1;
  const double inv = 1.0 / static_cast<double>(steps.size());
  ParallelRows(h, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* o = out.scanLine(y);
      const double vy = y - cy;
      for (int x = 0; x < w; ++x) {
        const double vx = x - cx;
        double sr = 0, sg = 0, sb = 0;
        for (const Step& s : steps) {
          const double sx = std::clamp(cx + s.xx * vx + s.xy * vy, 0.0, maxX);
          const double sy = std::clamp(cy + s.yx * vx + s.yy * vy, 0.0, maxY);
          const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
          const int ix1 = std::min(ix + 1, w - 1), iy1 = std::min(iy + 1, h - 1);
          const double fx = sx - ix, fy = sy - iy;
          const Pixel32* r0 = src.constScanLine(iy);
          const Pixel32* r1 = src.constScanLine(iy1);
          const double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy,
                       w11 = fx * fy;
          const Pixel32 p00 = r0[ix], p10 = r0[ix1], p01 = r1[ix], p11 = r1[ix1];
          sr += w00 * red(p00) + w10 * red(p10) + w01 * red(p01) + w11 * red(p11);
          sg += w00 * green(p00) + w10 * green(p10) + w01 * green(p01) + w11 * green(p11);
          sb += w00 * blue(p00) + w10 * blue(p10) + w01 * blue(p01) + w11 * blue(p11);
        }
        o[x] = makePixel(clamp255(static_cast<int>(sr * inv + 0.5)),
                         clamp255(static_cast<int>(sg * inv + 0.5)),
                         clamp255(static_cast<int>(sb * inv + 0.5)));
      }
    }
  });
}

} // namespace

PictureRef MotionBlurPicture(const Picture& source, int repetitions, double angle, int distance,
                             int kind) {
  if (repetitions <= 0 || distance <= 0 || kind < kMotionLinear || kind > kMotionZoom)
    return CopyPixels(source);
  if (!std::isfinite(angle))
    angle = 0;
  const int copies = std::min(repetitions, kMaxRepetitions) + 1;
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  if (kind == kMotionLinear) {
    linearBlur(source, *out, linearTaps(copies, angle, distance));
    return out;
  }
  std::vector<Step> steps;
  const double zoom = std::max(0.0, 1.0 - distance * kZoomStep);
  for (int i = 0; i < copies; ++i) {
    if (kind == kMotionRadial) {
      const double a = i * distance * kRadialStepDegrees * std::numbers::pi / 180.0;
      const double c = std::cos(a), s = std::sin(a);
      steps.push_back({c, -s, s, c});
    } else {
      const double f = std::pow(zoom, i);
      steps.push_back({f, 0, 0, f});
    }
  }
  affineBlur(source, *out, steps);
  return out;
}

} // namespace ImageKit

PictureRef MotionBlur::Apply(const PictureRef& source, int repetitions, double angle, int distance,
                             int blurType) const {
  if (!source)
    return nullptr;
  return ImageKit::MotionBlurPicture(*source, repetitions, angle, distance, blurType);
}
