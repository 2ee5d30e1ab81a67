#include "platform/imagekit/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

namespace ImageKit {
namespace {

// Below this sigma the exact kernel is cheap; above it the recursive filter is.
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

// The Gaussian as a recursive filter (Deriche's fourth-order fit): for
// n >= 0 the kernel is the sum over two sections of 2 Re(alpha p^n), and the
// whole kernel is a causal sweep plus an anticausal one per section. The
// parallel sections keep single precision stable however wide sigma is.
struct Section {
  // Causal: y[n] = b0 x[n] + b1 x[n-1] - a1 y[n-1] - a2 y[n-2].
  // Anticausal: z[n] = c1 x[n+1] + c2 x[n+2] - a1 z[n+1] - a2 z[n+2].
  float b0, b1, c1, c2, a1, a2;
  // What each sweep settles to over a constant input of 1, for the edges
  // repeated without end.
  float causalSteady, anticausalSteady;
};

std::array<Section, 2> recursiveSections(double sigma) {
  // The fit's weights, decays and frequencies per unit sigma.
  const double weights[2][2] = {{1.680, 3.735}, {-0.6803, -0.2598}};
  const double decays[2] = {1.783, 1.723}, frequencies[2] = {0.6318, 1.997};
  std::array<std::complex<double>, 2> alpha, pole;
  double gain = 0;
  for (int k = 0; k < 2; ++k) {
    alpha[k] = std::complex<double>(weights[k][0], -weights[k][1]) / 2.0;
    pole[k] = std::exp(std::complex<double>(-decays[k], frequencies[k]) / sigma);
    // Sum of the kernel from -inf to inf: 2 Re(alpha (1 + p) / (1 - p)).
    gain += 2 * (alpha[k] * (1.0 + pole[k]) / (1.0 - pole[k])).real();
  }
  std::array<Section, 2> sections{};
  for (int k = 0; k < 2; ++k) {
    const std::complex<double> a = alpha[k] / gain, p = pole[k];
    const double a1 = -2 * p.real(), a2 = std::norm(p);
    const double b0 = 2 * a.real(), b1 = -2 * (a * std::conj(p)).real();
    const double c1 = 2 * (a * p).real(), c2 = -a2 * 2 * a.real();
    const double denominator = 1 + a1 + a2;
    sections[k] = {static_cast<float>(b0),
                   static_cast<float>(b1),
                   static_cast<float>(c1),
                   static_cast<float>(c2),
                   static_cast<float>(a1),
                   static_cast<float>(a2),
                   static_cast<float>((b0 + b1) / denominator),
                   static_cast<float>((c1 + c2) / denominator)};
  }
  return sections;
}

// The recursive filter along n samples of `lanes` byte channels side by side:
// lane l of sample i is in[i * inStep + l], and its result goes to
// out[i * outStep + l]. Edges are repeated outward without end: each sweep
// starts settled on its first sample. Lanes are the inner loop, so that they
// vectorise; sum holds n * lanes floats, state 6 * lanes.
__attribute__((target_clones("avx2", "default"))) void
recursiveSweeps(const uint8_t* in, size_t inStep, uint8_t* out, size_t outStep, int n, int lanes,
                const Section* sections, float* sum, float* state) {
  float* x1 = state;            // x[i-1], then x[i+1]
  float* x2 = state + lanes;    // x[i+2]
  float* y = state + 2 * lanes; // y[i-1], y[i-2] of each section (four rows)
  const Section s0 = sections[0], s1 = sections[1];
  const uint8_t* firstRow = in;
  for (int l = 0; l < lanes; ++l) {
    const float first = firstRow[l];
    x1[l] = first;
    y[l] = y[lanes + l] = s0.causalSteady * first;
    y[2 * lanes + l] = y[3 * lanes + l] = s1.causalSteady * first;
  }
  for (int i = 0; i < n; ++i) {
    const uint8_t* row = in + static_cast<size_t>(i) * inStep;
    float* acc = sum + static_cast<size_t>(i) * lanes;
    for (int l = 0; l < lanes; ++l) {
      const float x = row[l], xp = x1[l];
      // The terms off the feedback path first: one product on it per sample.
      const float u0 = s0.b0 * x + s0.b1 * xp - s0.a2 * y[lanes + l];
      const float v0 = u0 - s0.a1 * y[l];
      const float u1 = s1.b0 * x + s1.b1 * xp - s1.a2 * y[3 * lanes + l];
      const float v1 = u1 - s1.a1 * y[2 * lanes + l];
      y[lanes + l] = y[l];
      y[l] = v0;
      y[3 * lanes + l] = y[2 * lanes + l];
      y[2 * lanes + l] = v1;
      acc[l] = v0 + v1;
      x1[l] = x;
    }
  }
  const uint8_t* lastRow = in + static_cast<size_t>(n - 1) * inStep;
  for (int l = 0; l < lanes; ++l) {
    const float last = lastRow[l];
    x1[l] = x2[l] = last;
    y[l] = y[lanes + l] = s0.anticausalSteady * last;
    y[2 * lanes + l] = y[3 * lanes + l] = s1.anticausalSteady * last;
  }
  for (int i = n - 1; i >= 0; --i) {
    const uint8_t* row = in + static_cast<size_t>(i) * inStep;
    uint8_t* result = out + static_cast<size_t>(i) * outStep;
    const float* acc = sum + static_cast<size_t>(i) * lanes;
    for (int l = 0; l < lanes; ++l) {
      const float xa = x1[l], xb = x2[l];
      const float u0 = s0.c1 * xa + s0.c2 * xb - s0.a2 * y[lanes + l];
      const float v0 = u0 - s0.a1 * y[l];
      const float u1 = s1.c1 * xa + s1.c2 * xb - s1.a2 * y[3 * lanes + l];
      const float v1 = u1 - s1.a1 * y[2 * lanes + l];
      y[lanes + l] = y[l];
      y[l] = v0;
      y[3 * lanes + l] = y[2 * lanes + l];
      y[2 * lanes + l] = v1;
      const float total = acc[l] + v0 + v1 + 0.5f;
      result[l] = static_cast<uint8_t>(total < 0 ? 0 : total > 255 ? 255 : total);
      x2[l] = xa;
      x1[l] = row[l];
    }
  }
}

// Columns are filtered in strips of this many bytes, so that a strip's sums
// stay in cache while the rows of the strip are swept down and up.
constexpr int kStripBytes = 128;

void recursiveBlur(const Plane& src, const Plane& tmp, const Plane& dst, double sigma) {
  const std::array<Section, 2> sections = recursiveSections(sigma);
  const int width = src.width, height = src.height, n = width * 4;
  ParallelRows(height, [&](int begin, int end) {
    std::vector<float> sum(static_cast<size_t>(width) * 4), state(6 * 4);
    for (int y = begin; y < end; ++y)
      recursiveSweeps(src.row(y), 4, tmp.row(y), 4, width, 4, sections.data(), sum.data(),
                      state.data());
  });
  const int strips = (n + kStripBytes - 1) / kStripBytes;
  ParallelRows(
      strips,
      [&](int begin, int end) {
        std::vector<float> sum(static_cast<size_t>(height) * kStripBytes), state(6 * kStripBytes);
        for (int strip = begin; strip < end; ++strip) {
          const int offset = strip * kStripBytes, lanes = std::min(kStripBytes, n - offset);
          recursiveSweeps(tmp.row(0) + offset, tmp.stride, dst.row(0) + offset, dst.stride, height,
                          lanes, sections.data(), sum.data(), state.data());
        }
      },
      1);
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
    recursiveBlur(src, planeOf(*tmp), d, sigma);
  }
  return out;
}

} // namespace ImageKit

PictureRef GaussianBlur::ApplyEffect(const PictureRef& source) const {
  return source ? ImageKit::GaussianBlurPicture(*source, Radius) : nullptr;
}
