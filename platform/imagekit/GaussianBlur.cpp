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
constexpr double kExactSigmaLimit = 2.0;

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

std::vector<uint32_t> gaussianWeights(double sigma, int& radius) {
  radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
  std::vector<double> w(static_cast<size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += w[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  std::vector<uint32_t> fixed(w.size());
  uint32_t total = 0;
  for (size_t i = 0; i < w.size(); ++i) total += fixed[i] = static_cast<uint32_t>(std::lround(w[i] / sum * 65536));
  fixed[radius] += 65536 - total; // the weights sum to exactly 1
  return fixed;
}

// Exact kernel: horizontal pass into tmp, vertical pass into dst.
void exactBlur(const Plane& src, const Plane& tmp, const Plane& dst, double sigma) {
  int r = 0;
  const auto w = gaussianWeights(sigma, r);
  const int width = src.width, height = src.height, n = width * 4;
  ParallelRows(height, [&](int begin, int end) {
    std::vector<uint8_t> padded(static_cast<size_t>(width + 2 * r) * 4);
    std::vector<uint32_t> acc(static_cast<size_t>(n));
    for (int y = begin; y < end; ++y) {
      const uint8_t* in = src.row(y);
      for (int i = 0; i < r; ++i) {
        std::memcpy(&padded[static_cast<size_t>(i) * 4], in, 4);
        std::memcpy(&padded[static_cast<size_t>(r + width + i) * 4], in + (width - 1) * 4, 4);
      }
      std::memcpy(&padded[static_cast<size_t>(r) * 4], in, static_cast<size_t>(n));
      std::fill(acc.begin(), acc.end(), 32768u);
      for (int t = 0; t <= 2 * r; ++t) {
        const uint8_t* p = &padded[static_cast<size_t>(t) * 4];
        const uint32_t wt = w[t];
        for (int i = 0; i < n; ++i) acc[i] += wt * p[i];
      }
      uint8_t* out = tmp.row(y);
      for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(acc[i] >> 16);
    }
  });
  ParallelRows(height, [&](int begin, int end) {
    std::vector<uint32_t> acc(static_cast<size_t>(n));
    for (int y = begin; y < end; ++y) {
      std::fill(acc.begin(), acc.end(), 32768u);
      for (int t = -r; t <= r; ++t) {
        const uint8_t* p = tmp.row(std::clamp(y + t, 0, height - 1));
        const uint32_t wt = w[t + r];
        for (int i = 0; i < n; ++i) acc[i] += wt * p[i];
      }
      uint8_t* out = dst.row(y);
      for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(acc[i] >> 16);
    }
  });
}

// Box radii of three passes whose combined variance is sigma squared.
std::vector<int> boxRadii(double sigma) {
  const int passes = 3;
  double ideal = std::sqrt(12 * sigma * sigma / passes + 1);
  int wl = static_cast<int>(std::floor(ideal));
  if (wl % 2 == 0) --wl;
  const int wu = wl + 2;
  const double mIdeal =
      (12 * sigma * sigma - passes * wl * wl - 4 * passes * wl - 3 * passes) / (-4.0 * wl - 4);
  const int m = static_cast<int>(std::lround(mIdeal));
  std::vector<int> radii;
  for (int i = 0; i < passes; ++i) radii.push_back(((i < m ? wl : wu) - 1) / 2);
  return radii;
}

// Fixed-point reciprocal of a box width, rounding sum / width.
struct Divider {
  explicit Divider(int width) : mul(static_cast<uint32_t>((1u << 24) / width)), half(1u << 23) {}
  uint8_t operator()(uint32_t sum) const {
    return static_cast<uint8_t>(std::min<uint64_t>(255, (uint64_t(sum) * mul + half) >> 24));
  }
  uint32_t mul, half;
};

// One box pass along a row of pixels, edges repeated; in and out may not overlap.
void boxRow(const uint8_t* in, uint8_t* out, int width, int r) {
  const Divider div(2 * r + 1);
  for (int c = 0; c < 4; ++c) {
    uint32_t sum = in[c] * static_cast<uint32_t>(r + 1);
    for (int i = 1; i <= r; ++i) sum += in[std::min(i, width - 1) * 4 + c];
    for (int x = 0; x < width; ++x) {
      out[x * 4 + c] = div(sum);
      sum += in[std::min(x + r + 1, width - 1) * 4 + c];
      sum -= in[std::max(x - r, 0) * 4 + c];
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
    for (int i = 0; i < n; ++i) sum[i] += p[i];
  }
  for (int y = begin; y < end; ++y) {
    uint8_t* out = dst.row(y);
    for (int i = 0; i < n; ++i) out[i] = div(sum[i]);
    const uint8_t* add = src.row(std::min(y + r + 1, h - 1));
    const uint8_t* sub = src.row(std::max(y - r, 0));
    for (int i = 0; i < n; ++i) sum[i] += add[i] - sub[i];
  }
}

void boxBlur(const Plane& src, const Plane& tmp, const Plane& dst, double sigma) {
  const auto radii = boxRadii(sigma);
  const int width = src.width;
  // Rows: all three passes while the row is in cache.
  ParallelRows(src.height, [&](int begin, int end) {
    std::vector<uint8_t> a(static_cast<size_t>(width) * 4), b(a.size());
    for (int y = begin; y < end; ++y) {
      boxRow(src.row(y), a.data(), width, radii[0]);
      boxRow(a.data(), b.data(), width, radii[1]);
      boxRow(b.data(), tmp.row(y), width, radii[2]);
    }
  });
  // Columns: tmp -> dst -> tmp -> dst, so the last pass lands in dst.
  const Plane* from = &tmp;
  const Plane* to = &dst;
  for (int pass = 0; pass < 3; ++pass) {
    ParallelRows(src.height, [&](int begin, int end) { boxColumns(*from, *to, radii[pass], begin, end); },
                 32);
    std::swap(from, to);
  }
}

} // namespace

PictureRef GaussianBlurPicture(const Picture& source, double sigma) {
  if (!(sigma > 0)) return CopyPixels(source);
  PictureRef tmp = NewKitPicture(source.Width(), source.Height());
  PictureRef out = NewKitPicture(source.Width(), source.Height());
  const QImage& img = source.image();
  Plane src{const_cast<uint8_t*>(img.constBits()), static_cast<size_t>(img.bytesPerLine()),
            source.Width(), source.Height()};
  Plane t = planeOf(*tmp), d = planeOf(*out);
  if (sigma < kExactSigmaLimit) exactBlur(src, t, d, sigma);
  else boxBlur(src, t, d, sigma);
  ParallelRows(d.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      Pixel32* row = out->scanLine(y);
      for (int x = 0; x < d.width; ++x) row[x] |= 0xFF000000u;
    }
  });
  return out;
}

} // namespace ImageKit

PictureRef GaussianBlur::ApplyEffect(const PictureRef& source) const {
  return source ? ImageKit::GaussianBlurPicture(*source, Radius) : nullptr;
}
