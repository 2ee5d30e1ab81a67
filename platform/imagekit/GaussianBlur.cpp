#include "platform/imagekit/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// Below this sigma the exact kernel is cheap; above it box passes are.
constexpr double kExactSigmaLimit = 3.0;

// Rows of bytes (4 per pixel) with a stride, the unit every pass works on.
struct Plane {
  uint8_t* data;
  size_t stride;
  int width, height;
  uint8_t* row(int y) const { return data + static_cast<size_t>(y) * stride; }
};

Plane planeOf(Picture& p) {
  QImage& img = p.image();
  return {img.bits(), static_cast<size_t>(img.bytesPerLine()), p.Width(), p.Height()};
}

// Weights in 1/256 that sum to exactly 256.
std::vector<uint16_t> gaussianWeights(double sigma, int& radius) {
  radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<double> w(static_cast<size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i)
    sum += w[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  std::vector<uint16_t> fixed(w.size());
  int total = 0;
  for (size_t i = 0; i < w.size(); ++i)
    total += fixed[i] = static_cast<uint16_t>(std::lround(w[i] / sum * 256));
  fixed[radius] = static_cast<uint16_t>(fixed[radius] + 256 - total);
  return fixed;
}

// out[i] = (128 + sum over t of w[t] * rows[t][i]) >> 8, the kernel being
// symmetric (w[t] = w[taps - 1 - t]) so that each weight multiplies a pair.
// Built for AVX2 as well as the baseline; the loader picks what the processor has.
__attribute__((target_clones("avx2", "default"))) void weightedSum(const uint8_t* const* rows,
                                                                   const uint16_t* w, int taps,
                                                                   int n, uint16_t* acc,
                                                                   uint8_t* out) {
  const int r = taps / 2;
  const uint8_t* mid = rows[r];
  const uint16_t wm = w[r];
  for (int i = 0; i < n; ++i)
    acc[i] = static_cast<uint16_t>(128 + wm * mid[i]);
  for (int t = 0; t < r; ++t) {
    const uint8_t* a = rows[t];
    const uint8_t* b = rows[taps - 1 - t];
    const uint16_t wt = w[t];
    for (int i = 0; i < n; ++i)
      acc[i] = static_cast<uint16_t>(acc[i] + wt * (a[i] + b[i]));
  }
  for (int i = 0; i < n; ++i)
    out[i] = static_cast<uint8_t>(acc[i] >> 8);
}

// Exact kernel in one sweep per band of rows: each source row is filtered
// across once into a ring of rows that stays in cache, and every output row
// is the weighted sum of the ring. 16-bit sums of 8-bit values and weights.
void exactBlur(const Plane& src, const Plane& dst, double sigma) {
  int r = 0;
  const auto w = gaussianWeights(sigma, r);
  const int width = src.width, height = src.height, n = width * 4, taps = 2 * r + 1;
  ParallelRows(
      height,
      [&](int begin, int end) {
        std::vector<uint8_t> padded(static_cast<size_t>(width + 2 * r) * 4);
        std::vector<uint8_t> ring(static_cast<size_t>(taps) * n);
        std::vector<uint16_t> acc(static_cast<size_t>(n));
        std::vector<const uint8_t*> rows(static_cast<size_t>(taps));
        auto across = [&](int sy, uint8_t* out) {
          const uint8_t* in = src.row(std::clamp(sy, 0, height - 1));
          for (int i = 0; i < r; ++i) {
            std::memcpy(&padded[static_cast<size_t>(i) * 4], in, 4);
            std::memcpy(&padded[static_cast<size_t>(r + width + i) * 4], in + (width - 1) * 4, 4);
          }
          std::memcpy(&padded[static_cast<size_t>(r) * 4], in, static_cast<size_t>(n));
          for (int t = 0; t < taps; ++t)
            rows[t] = &padded[static_cast<size_t>(t) * 4];
          weightedSum(rows.data(), w.data(), taps, n, acc.data(), out);
        };
        auto slot = [&](int sy) { return &ring[static_cast<size_t>((sy - begin + r) % taps) * n]; };
        for (int sy = begin - r; sy < begin + r; ++sy)
          across(sy, slot(sy));
        for (int y = begin; y < end; ++y) {
          across(y + r, slot(y + r));
          for (int t = 0; t < taps; ++t)
            rows[t] = slot(y - r + t);
          weightedSum(rows.data(), w.data(), taps, n, acc.data(), dst.row(y));
        }
      },
      96);
}

// Box radii of three passes whose combined variance is sigma squared.
std::vector<int> boxRadii(double sigma) {
  const int passes = 3;
  double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
  int wl = static_cast<int>(std::floor(ideal));
  if (wl % 2 == 0)
    --wl;
  const int wu = wl + 2;
  const double mIdeal =
      (12 * sigma * sigma - passes * wl * wl - 4 * passes * wl - 3 * passes) / (-4.0 * wl - 4);
  const int m = static_cast<int>(std::lround(mIdeal));
  std::vector<int> radii;
  for (int i = 0; i < passes; ++i)
    radii.push_back(((i < m ? wl : wu) - 1) / 2);
  return radii;
}

// Fixed-point reciprocal of a box width, rounding sum / width; rounded up, so
// that a full box of 255 stays 255. 32-bit products, so that loops vectorise.
struct Divider {
  explicit Divider(int width) : mul(static_cast<uint32_t>(((1u << 16) + width - 1) / width)) {}
  uint8_t operator()(uint32_t sum) const {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (sum * mul + (1u << 15)) >> 16));
  }
  uint32_t mul;
};

// One box pass along a row of pixels, edges repeated; in and out may not
// overlap. padded is scratch, (width + 2r + 2) pixels: r + 1 copies of the
// first pixel, the row, then r + 1 copies of the last.
void boxRow(const uint8_t* in, uint8_t* out, int width, int r, std::vector<uint8_t>& padded) {
  const Divider div(2 * r + 1);
  const size_t n = static_cast<size_t>(width) * 4;
  padded.resize(n + static_cast<size_t>(2 * r + 2) * 4);
  uint8_t* p = padded.data();
  for (int i = 0; i <= r; ++i)
    std::memcpy(p + static_cast<size_t>(i) * 4, in, 4);
  std::memcpy(p + static_cast<size_t>(r + 1) * 4, in, n);
  for (int i = 0; i <= r; ++i)
    std::memcpy(p + n + static_cast<size_t>(r + 1 + i) * 4, in + n - 4, 4);
  // p[(x + 1) * 4 ..] holds in[x - r ..]: the window of x is p[(x + 1) .. (x + 2r + 1)].
  uint32_t sum[4] = {0, 0, 0, 0};
  for (int t = 1; t <= 2 * r + 1; ++t)
    for (int c = 0; c < 4; ++c)
      sum[c] += p[t * 4 + c];
  const int span = (2 * r + 1) * 4;
  for (size_t i = 0; i < n; i += 4) {
    for (int c = 0; c < 4; ++c) {
      out[i + c] = div(sum[c]);
      sum[c] += p[i + 4 + span + c] - p[i + 4 + c];
    }
  }
}

// One box pass down the columns of rows begin..end-1, reading all of src.
void boxColumns(const Plane& src, const Plane& dst, int r, int begin, int end) {
  const int n = src.width * 4, h = src.height;
  const Divider div(2 * r + 1);
  std::vector<uint32_t> sum(static_cast<size_t>(n), 0);
  for (int t = begin - r; t <= begin + r; ++t) {
    const uint8_t* p = src.row(std::clamp(t, 0, h - 1));
    for (int i = 0; i < n; ++i)
      sum[i] += p[i];
  }
  for (int y = begin; y < end; ++y) {
    uint8_t* out = dst.row(y);
    for (int i = 0; i < n; ++i)
      out[i] = div(sum[i]);
    const uint8_t* add = src.row(std::min(y + r + 1, h - 1));
    const uint8_t* sub = src.row(std::max(y - r, 0));
    for (int i = 0; i < n; ++i)
      sum[i] += add[i] - sub[i];
  }
}

void boxBlur(const Plane& src, const Plane& tmp, const Plane& dst, double sigma) {
  const auto radii = boxRadii(sigma);
  const int width = src.width;
  // Rows: all three passes while the row is in cache.
  ParallelRows(src.height, [&](int begin, int end) {
    std::vector<uint8_t> a(static_cast<size_t>(width) * 4), b(a.size()), padded;
    for (int y = begin; y < end; ++y) {
      boxRow(src.row(y), a.data(), width, radii[0], padded);
      boxRow(a.data(), b.data(), width, radii[1], padded);
      boxRow(b.data(), tmp.row(y), width, radii[2], padded);
    }
  });
  // Columns: tmp -> dst -> tmp -> dst, so the last pass lands in dst.
  const Plane* from = &tmp;
  const Plane* to = &dst;
  for (int pass = 0; pass < 3; ++pass) {
    ParallelRows(
        src.height, [&](int begin, int end) { boxColumns(*from, *to, radii[pass], begin, end); },
        32);
    std::swap(from, to);
  }
}

} // namespace

PictureRef GaussianBlurPicture(const Picture& source, double sigma) {
  if (!(sigma > 0))
    return CopyPixels(source);
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  const QImage& img = source.image();
  Plane src{const_cast<uint8_t*>(img.constBits()), static_cast<size_t>(img.bytesPerLine()),
            source.Width(), source.Height()};
  Plane d = planeOf(*out);
  if (sigma < kExactSigmaLimit) {
    exactBlur(src, d, sigma);
  } else {
    PictureRef tmp = NewKitPicture(source.Width(), source.Height());
    boxBlur(src, planeOf(*tmp), d, sigma);
  }
  return out;
}

} // namespace ImageKit

PictureRef GaussianBlur::ApplyEffect(const PictureRef& source) const {
  return source ? ImageKit::GaussianBlurPicture(*source, Radius) : nullptr;
}
