/*
 * Works out in double precision what a blur, a reduction by area and a blend give, and meters
 * eight-bit results against that. A reference holds three doubles a pixel in the byte order of the
 * source, with the fourth byte left out and nothing rounded. The blur and the blend are computed
 * only for a list of rows and packed in the order of that list, so the same list has to go to the
 * measurement afterwards. The reduction covers the whole output and is measured with an empty
 * list. Work is split by output row, so threads write to separate parts of the result.
 */
#include "bench/ExactReference.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/BlendEffect.h"

namespace ExactReference {

// The first and last 16 rows, where edge handling shows, and 47 spread between them. A height of
// 4000 gives 0 to 15, then 83, 166 and so on to 3916, then 3984 to 3999: 79 rows. In a low picture
// the groups overlap, and a height of 20 gives its 20 rows once each.
std::vector<int> SampleRows(int height) {
  std::vector<int> rows;
  for (int y = 0; y < std::min(16, height); ++y)
    rows.push_back(y);
  for (int i = 1; i < 48; ++i)
    rows.push_back(static_cast<int>(static_cast<int64_t>(height) * i / 48));
  for (int y = std::max(0, height - 16); y < height; ++y)
    rows.push_back(y);
  std::sort(rows.begin(), rows.end());
  // Only equal neighbours are dropped, hence the sort before it.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Sigma has to be above zero: at zero the one weight would be 0 divided by 0.
std::vector<double> GaussianRows(const uint8_t* pixels, size_t stride, int width, int height,
                                 double sigma, const std::vector<int>& rows) {
  // Six sigmas to either side, where a weight has fallen to about 1.5e-8 of the middle one; a
  // sigma of 2 gives a radius of 12 and 25 weights.
  const int r = static_cast<int>(std::ceil(6 * sigma));
  std::vector<double> k(static_cast<size_t>(2 * r + 1));
  double sum = 0;
  for (int i = -r; i <= r; ++i)
    sum += k[static_cast<size_t>(i + r)] = std::exp(-(i * i) / (2 * sigma * sigma));
  // The weights are brought to a sum of 1, so a flat area keeps its value.
  for (double& v : k)
    v /= sum;
  const size_t n = static_cast<size_t>(width) * 3;
  std::vector<double> out(rows.size() * n);
  ParallelRows(
      static_cast<int>(rows.size()),
      [&](int begin, int end) {
        std::vector<double> down(n);
        for (int i = begin; i < end; ++i) {
          // Down the columns first, then along the row: the same in exact arithmetic.
          std::fill(down.begin(), down.end(), 0.0);
          for (int t = -r; t <= r; ++t) {
            // Beyond the top or bottom the edge row is repeated; the pass along the row does the
            // same with the edge pixel.
            const uint8_t* row =
                pixels + static_cast<size_t>(std::clamp(rows[i] + t, 0, height - 1)) * stride;
            const double w = k[static_cast<size_t>(t + r)];
            for (int x = 0; x < width; ++x)
              for (int c = 0; c < 3; ++c)
                down[static_cast<size_t>(x) * 3 + c] += w * row[x * 4 + c];
          }
          double* o = &out[static_cast<size_t>(i) * n];
          for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
              double v = 0;
              for (int t = -r; t <= r; ++t)
                v += k[static_cast<size_t>(t + r)] *
                     down[static_cast<size_t>(std::clamp(x + t, 0, width - 1)) * 3 + c];
              o[static_cast<size_t>(x) * 3 + c] = v;
            }
        }
      },
      1);
  return out;
}

std::vector<double> AreaAverage(const uint8_t* pixels, size_t stride, int width, int height,
                                int outWidth, int outHeight) {
  // The part of source pixel i that output pixel o covers, along one side.
  auto spans = [](int in, int out) {
    std::vector<std::vector<std::pair<int, double>>> s(static_cast<size_t>(out));
    // Source pixels per output pixel. From 5 to 2 it is 2.5: output 0 takes pixels 0 and 1 whole
    // and half of 2, with weights 0.4, 0.4 and 0.2, which add up to 1.
    const double f = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
      const double a = o * f, b = (o + 1) * f;
      // The bound by the source size keeps a right edge that rounds up past the end from reading
      // one pixel too far.
      for (int i = static_cast<int>(a); i < std::min(in, static_cast<int>(std::ceil(b))); ++i) {
        const double part = std::min<double>(b, i + 1) - std::max<double>(a, i);
        if (part > 0)
          s[static_cast<size_t>(o)].push_back({i, part / f});
      }
    }
    return s;
  };
  const auto xs = spans(width, outWidth), ys = spans(height, outHeight);
  std::vector<double> out(static_cast<size_t>(outWidth) * outHeight * 3);
  ParallelRows(outHeight, [&](int begin, int end) {
    std::vector<double> across(static_cast<size_t>(outWidth) * 3);
    for (int oy = begin; oy < end; ++oy) {
      double* o = &out[static_cast<size_t>(oy) * outWidth * 3];
      for (const auto& [sy, wy] : ys[static_cast<size_t>(oy)]) {
        const uint8_t* row = pixels + static_cast<size_t>(sy) * stride;
        for (int ox = 0; ox < outWidth; ++ox)
          for (const auto& [sx, wx] : xs[static_cast<size_t>(ox)])
            for (int c = 0; c < 3; ++c)
              o[static_cast<size_t>(ox) * 3 + c] += wy * wx * row[sx * 4 + c];
      }
    }
  });
  return out;
}

std::vector<double> BlendRows(const uint8_t* back, const uint8_t* fore, const uint8_t* mask,
                              size_t stride, int width, int mode, double opacity,
                              const std::vector<int>& rows) {
  const size_t n = static_cast<size_t>(width) * 3;
  std::vector<double> out(rows.size() * n);
  ParallelRows(static_cast<int>(rows.size()), [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const size_t at = static_cast<size_t>(rows[static_cast<size_t>(i)]) * stride;
      for (int x = 0; x < width; ++x) {
        const uint8_t* b = back + at + x * 4;
        const uint8_t* s = fore + at + x * 4;
        // Red, green, blue fractions: the blender's channel order.
        const double bd[3] = {b[2] / 255.0, b[1] / 255.0, b[0] / 255.0};
        const double sd[3] = {s[2] / 255.0, s[1] / 255.0, s[0] / 255.0};
        double m[3];
        ImageKit::BlendColor(mode, bd, sd, m);
        // The mask's red byte says how much of the backdrop stays: 255 keeps it whole, and without
        // a mask none is held back.
        const double keep = mask ? mask[at + x * 4 + 2] / 255.0 : 0;
        double* o = &out[static_cast<size_t>(i) * n + static_cast<size_t>(x) * 3];
        for (int c = 0; c < 3; ++c) {
          // With a backdrop of 0.4, a mode result of 0.8 and half opacity this is 153; a keep of
          // 0.2 then gives 153 * 0.8 + 102 * 0.2 = 142.8.
          const double blended = ((1 - opacity) * bd[c] + opacity * m[c]) * 255;
          // Index 2 - c turns the blender's red, green, blue back into the byte order of the
          // pixels.
          o[2 - c] = blended * (1 - keep) + bd[c] * 255 * keep;
        }
      }
    }
  });
  return out;
}

// An empty list means every row of the picture. Otherwise entry i of the reference is held against
// picture row rows[i].
BenchReport::Meter Measure(const uint8_t* result, size_t stride, int width, int height,
                           const std::vector<double>& reference, const std::vector<int>& rows) {
  BenchReport::Meter m;
  const size_t n = static_cast<size_t>(width) * 3;
  const size_t count = rows.empty() ? static_cast<size_t>(height) : rows.size();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* row =
        result + static_cast<size_t>(rows.empty() ? static_cast<int>(i) : rows[i]) * stride;
    const double* ref = &reference[i * n];
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        m.Add(row[x * 4 + c], ref[static_cast<size_t>(x) * 3 + c]);
  }
  return m;
}

// Takes pixels packed without padding between rows, as no stride is given; 8 bytes become 6
// values.
std::vector<double> Values(const std::vector<uint8_t>& pixels) {
  std::vector<double> out(pixels.size() / 4 * 3);
  for (size_t i = 0, o = 0; i + 3 < pixels.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      out[o++] = pixels[i + static_cast<size_t>(c)];
  return out;
}

} // namespace ExactReference
