#include "plugins/imageops/zevevadozevaru9/WaterDrops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "plugins/imageops/common/PictureOperation.h"
#include "plugins/imageops/common/PixelRules.h"

namespace {

constexpr int kProgressSteps = 20;
constexpr int kCentreTries = 10000;

// Shading of a lens pixel: distance from the centre as a fraction of the
// radius (from inclusive, to exclusive), angle in radians (above exclusive,
// upTo inclusive), and the amount to lighten (positive) or darken by. Within
// a band the first matching row applies.
struct Shade {
  double from, to, above, upTo;
  int amount;
};
constexpr double kFar = std::numeric_limits<double>::infinity();
constexpr Shade kShades[] = {
    {0.9, kFar, -2.25, 0, -80},   {0.9, kFar, -2.5, -2.25, -40}, {0.9, kFar, 0, 0.25, -40},
    {0.8, 0.9, -1.5, -0.75, -40}, {0.8, 0.9, -0.75, 0.1, -30},   {0.8, 0.9, -2.35, -1.5, -30},
    {0.7, 0.8, -2.0, -0.1, -20},  {0.7, 0.8, 1.9, 2.5, 60},      {0.6, 0.7, -1.75, -0.5, -20},
    {0.6, 0.7, -0.25, 0, 20},     {0.6, 0.7, -2.25, -2.0, 20},   {0.5, 0.6, -0.5, -0.25, 30},
    {0.5, 0.6, -2.0, -1.75, 30},  {0.4, 0.5, -1.75, -0.5, 40},   {0.3, 0.4, -2.25, 0, 30},
    {0.2, 0.3, -1.75, -0.5, 20},
};

Pixel32 shaded(Pixel32 p, double q, double r, double a) {
  for (const Shade& s : kShades) {
    if (q < s.from * r || !(q < s.to * r))
      continue;
    if (a > s.above && a <= s.upTo)
      return s.amount < 0 ? DarkenPixel(p, -s.amount) : LightenPixel(p, s.amount);
  }
  return p;
}

class Frame {
public:
  explicit Frame(const WaterDropsFrame& f) : f_(f) {}
  bool Inside(int x, int y) const { return x >= 0 && x < f_.width && y >= 0 && y < f_.height; }
  Pixel32 Source(int x, int y) const {
    return reinterpret_cast<const Pixel32*>(f_.source +
                                            static_cast<ptrdiff_t>(y) * f_.sourceRowBytes)[x];
  }
  Pixel32& Result(int x, int y) const {
    return reinterpret_cast<Pixel32*>(f_.result + static_cast<ptrdiff_t>(y) * f_.resultRowBytes)[x];
  }

private:
  const WaterDropsFrame& f_;
};

} // namespace

Pixel32 DarkenPixel(Pixel32 p, int amount) {
  return (p & ~kRGBBits) | RGBBits(std::max(0, red(p) - amount), std::max(0, green(p) - amount),
                                   std::max(0, blue(p) - amount));
}

Pixel32 LightenPixel(Pixel32 p, int amount) {
  return (p & ~kRGBBits) | RGBBits(std::min(255, red(p) + amount), std::min(255, green(p) + amount),
                                   std::min(255, blue(p) + amount));
}

void WaterDropsCode(const WaterDropsFrame& frame, int largestDropSize, int density,
                    const ProgressRoutine& progress, int total) {
  const int width = frame.width, height = frame.height;
  const Frame px(frame);
  // Which pixels a drop has painted.
  std::vector<uint8_t> painted(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  auto isPainted = [&](int x, int y) {
    return painted[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] !=
           0;
  };
  ParallelRows(height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      for (int x = 0; x < width; ++x)
        StoreRGB(px.Result(x, y), px.Source(x, y));
  });
  progress(height, total);

  SeedRandomFromClock();
  for (int i = 0; i < density; ++i) {
    const int d = static_cast<int>(RandomUnit() * largestDropSize);
    const int r = d / 2;
    const double k = r / std::log(0.4 * r + 1);

    int cx = 0, cy = 0;
    bool found = false;
    for (int tries = 0; tries < kCentreTries && !found; ++tries) {
      cx = static_cast<int>(RandomUnit() * (width - 1));
      cy = static_cast<int>(RandomUnit() * (height - 1));
      found = !isPainted(cx, cy);
      for (int y = std::max(0, cy - r); found && y <= std::min(height - 1, cy + r); ++y)
        for (int x = std::max(0, cx - r); found && x <= std::min(width - 1, cx + r); ++x)
          found = !isPainted(x, y);
    }
    if (!found)
      break; // the picture is full

    // The lens: the middle of the drop shows the picture magnified.
    for (int dy = -r; dy <= d - r - 1; ++dy) {
      for (int dx = -r; dx <= d - r - 1; ++dx) {
        const double q = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        if (q > r)
          continue;
        const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
        const double m = (std::exp(q / k) - 1) / 0.4;
        if (!std::isfinite(m))
          continue; // a drop of radius 0 has no lens
        const int sy = cy + static_cast<int>(std::sin(a) * m);
        const int sx = cx + static_cast<int>(std::cos(a) * m);
        const int ty = cy + dy, tx = cx + dx;
        if (!px.Inside(sx, sy) || !px.Inside(tx, ty))
          continue;
        Pixel32& target = px.Result(tx, ty);
        StoreRGB(target, px.Source(sx, sy));
        painted[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)] = 1;
        target = shaded(target, q, r, a);
      }
    }

    // The rim and just beyond: softened by a small box blur, read as written.
    const int t = d / 25;
    for (int dy = -r - t - 1; dy <= d - r + t; ++dy) {
      for (int dx = -r - t - 1; dx <= d - r + t; ++dx) {
        const int ty = cy + dy, tx = cx + dx;
        if (std::sqrt(static_cast<double>(dx * dx + dy * dy)) > 1.1 * r || !px.Inside(tx, ty))
          continue;
        float sr = 0, sg = 0, sb = 0;
        int n = 0;
        for (int y = std::max(0, ty - t - 1); y <= std::min(height - 1, ty + t + 1); ++y)
          for (int x = std::max(0, tx - t - 1); x <= std::min(width - 1, tx + t + 1); ++x) {
            const Pixel32 p = px.Result(x, y);
            sr += static_cast<float>(red(p));
            sg += static_cast<float>(green(p));
            sb += static_cast<float>(blue(p));
            ++n;
          }
        const float count = static_cast<float>(n);
        StoreRGB(px.Result(tx, ty),
                 RGBBits(static_cast<int>(sr / count), static_cast<int>(sg / count),
                         static_cast<int>(sb / count)));
      }
    }
    if (i % kProgressSteps == 0)
      progress(i + height, total);
  }
}

PDObject WaterDrops(PDObject src, int32_t largestDropSize, int32_t density, PDObject mask,
                    PDObject progress) {
  if (!src || largestDropSize < 2 || largestDropSize > 100 || density < 1 || density > 1000)
    return nullptr;
  PictureOperation op(progress);
  if (!op.Begin(src))
    return nullptr;
  if (!op.LockMask(mask))
    return nullptr;
  const bool masked = op.Masked();
  const int height = op.Height();
  const int total = density + (masked ? 2 : 1) * height;
  WaterDropsCode({op.source.baseAddress, op.source.pixelMap.rowBytes, op.result.baseAddress,
                  op.result.pixelMap.rowBytes, op.Width(), height},
                 largestDropSize, density, op.progress, total);
  if (masked) {
    RunRows(height, kProgressSteps, op.progress, density + height, total, [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32* s = op.source.Row(y);
        const Pixel32* m = op.mask.Row(y);
        Pixel32* d = op.result.Row(y);
        for (int x = 0; x < op.Width(); ++x)
          StoreRGB(d[x], MaskBlend(d[x], s[x], m[x]));
      }
    });
  }
  return op.Finish(total);
}
