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

// Four lanes of the recursive filter at once (a pixel's channels), in the
// compiler's vectors.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));
typedef uint8_t Bytes __attribute__((vector_size(4)));

inline Lanes lanesOf(const uint8_t* bytes) {
  Bytes b;
  std::memcpy(&b, bytes, 4);
  return __builtin_convertvector(b, Lanes);
}

// Rounded to the nearest byte value, clamped.
inline void storeLanes(uint8_t* bytes, Lanes v) {
  v += 0.5f;
  v = v < 0.0f ? Lanes{} : v;
  v = v > 255.0f ? Lanes{} + 255.0f : v;
  const Bytes b = __builtin_convertvector(__builtin_convertvector(v, Ints), Bytes);
  std::memcpy(bytes, &b, 4);
}

// Both sections one sample on: each section's output is its two weights
// (e, f for section 0, g, h for section 1) over the samples u and v, less its
// feedback of its last two outputs p and q, which move on. Returns the two
// outputs' sum. The terms off the feedback path come first: one product on
// it per sample.
inline Lanes advance(float e, float f, float g, float h, Lanes u, Lanes v, const Section& s0,
                     const Section& s1, Lanes& p0, Lanes& q0, Lanes& p1, Lanes& q1) {
  const Lanes v0 = (e * u + f * v - s0.a2 * q0) - s0.a1 * p0;
  const Lanes v1 = (g * u + h * v - s1.a2 * q1) - s1.a1 * p1;
  q0 = p0;
  p0 = v0;
  q1 = p1;
  p1 = v1;
  return v0 + v1;
}

// The recursive filter along n samples of groups of four lanes; load(i, g)
// gives group g of sample i and store(i, g, v) takes its result. Edges are
// repeated outward without end: each sweep starts settled on its first
// sample. sum holds n * groups vectors.
template <int MaxGroups, typename Load, typename Store>
inline void sweeps(int n, int groups, const Section& s0, const Section& s1, Lanes* __restrict sum,
                   const Load& load, const Store& store) {
  // The inputs next to the sample, and each section's last two outputs.
  Lanes xa[MaxGroups], xb[MaxGroups], p0[MaxGroups], q0[MaxGroups], p1[MaxGroups], q1[MaxGroups];
  for (int g = 0; g < groups; ++g) {
    const Lanes first = load(0, g);
    xa[g] = first;
    p0[g] = q0[g] = s0.causalSteady * first;
    p1[g] = q1[g] = s1.causalSteady * first;
  }
  for (int i = 0; i < n; ++i) {
    Lanes* __restrict acc = sum + static_cast<size_t>(i) * groups;
    for (int g = 0; g < groups; ++g) {
      const Lanes x = load(i, g);
      acc[g] = advance(s0.b0, s0.b1, s1.b0, s1.b1, x, xa[g], s0, s1, p0[g], q0[g], p1[g], q1[g]);
      xa[g] = x;
    }
  }
  for (int g = 0; g < groups; ++g) {
    const Lanes last = load(n - 1, g);
    xa[g] = xb[g] = last;
    p0[g] = q0[g] = s0.anticausalSteady * last;
    p1[g] = q1[g] = s1.anticausalSteady * last;
  }
  for (int i = n - 1; i >= 0; --i) {
    const Lanes* __restrict acc = sum + static_cast<size_t>(i) * groups;
    for (int g = 0; g < groups; ++g) {
      const Lanes x1 = xa[g];
      store(i, g,
            acc[g] +
                advance(s0.c1, s0.c2, s1.c1, s1.c2, x1, xb[g], s0, s1, p0[g], q0[g], p1[g], q1[g]));
      xb[g] = x1;
      xa[g] = load(i, g);
    }
  }
}

// Two rows of pixels, one group each, swept together so that the two
// feedback chains overlap (a row may be paired with itself).
__attribute__((target_clones("avx2", "default"))) void
rowSweeps(const uint8_t* in0, const uint8_t* in1, uint8_t* out0, uint8_t* out1, int width,
          const Section* sections, Lanes* sum) {
  sweeps<2>(
      width, 2, sections[0], sections[1], sum,
      [&](int i, int g) { return lanesOf((g ? in1 : in0) + static_cast<size_t>(i) * 4); },
      [&](int i, int g, Lanes v) {
        storeLanes((g ? out1 : out0) + static_cast<size_t>(i) * 4, v);
      });
}

// Columns are filtered in strips of this many bytes, so that a strip's sums
// stay in cache while the rows of the strip are swept down and up.
constexpr int kStripBytes = 128, kStripGroups = kStripBytes / 4;

// A strip of columns down the rows, bytes wide (a multiple of four, at most kStripBytes).
__attribute__((target_clones("avx2", "default"))) void
stripSweeps(const uint8_t* in, size_t inStride, uint8_t* out, size_t outStride, int height,
            int bytes, const Section* sections, Lanes* sum) {
  sweeps<kStripGroups>(
      height, bytes / 4, sections[0], sections[1], sum,
      [&](int i, int g) { return lanesOf(in + static_cast<size_t>(i) * inStride + g * 4); },
      [&](int i, int g, Lanes v) {
        storeLanes(out + static_cast<size_t>(i) * outStride + g * 4, v);
      });
}

void recursiveBlur(const Plane& src, const Plane& tmp, const Plane& dst, double sigma) {
  const std::array<Section, 2> sections = recursiveSections(sigma);
  const int width = src.width, height = src.height, n = width * 4;
  // Rows two by two.
  ParallelRows((height + 1) / 2, [&](int begin, int end) {
    std::vector<Lanes> sum(static_cast<size_t>(width) * 2);
    for (int pair = begin; pair < end; ++pair) {
      const int y0 = 2 * pair, y1 = std::min(y0 + 1, height - 1);
      rowSweeps(src.row(y0), src.row(y1), tmp.row(y0), tmp.row(y1), width, sections.data(),
                sum.data());
    }
  });
  const int strips = (n + kStripBytes - 1) / kStripBytes;
  ParallelRows(
      strips,
      [&](int begin, int end) {
        std::vector<Lanes> sum(static_cast<size_t>(height) * kStripGroups);
        for (int strip = begin; strip < end; ++strip) {
          const int offset = strip * kStripBytes, bytes = std::min(kStripBytes, n - offset);
          stripSweeps(tmp.row(0) + offset, tmp.stride, dst.row(0) + offset, dst.stride, height,
                      bytes, sections.data(), sum.data());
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
