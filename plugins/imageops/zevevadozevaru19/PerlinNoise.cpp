#include "plugins/imageops/zevevadozevaru19/PerlinNoise.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/Text.h"

namespace {

inline double lattice(uint32_t n) {
  uint32_t m = n ^ (n << 13);
  uint32_t v = (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
  return 1.0 - static_cast<double>(v) / 1073741824.0;
}

// The lattice cell of a coordinate (toward zero) and its cosine weight.
inline uint32_t cellOf(double x) {
  return static_cast<uint32_t>(SafeInt(x));
}
inline double weightOf(double x, uint32_t cell) {
  return (1.0 - std::cos((x - static_cast<int32_t>(cell)) * M_PI)) * 0.5;
}

inline double smoothed(uint32_t i, double tx, uint32_t j, double ty) {
  uint32_t k = i + 57u * j;
  double a = lattice(k) * (1 - tx) + lattice(k + 1u) * tx;
  double b = lattice(k + 57u) * (1 - tx) + lattice(k + 58u) * tx;
  return a * (1 - ty) + b * ty;
}

} // namespace

double PerlinNoise::Noise(int32_t n) {
  return lattice(static_cast<uint32_t>(n));
}

double PerlinNoise::Noise(int32_t x, int32_t y) {
  return lattice(static_cast<uint32_t>(x) + 57u * static_cast<uint32_t>(y));
}

double PerlinNoise::SmoothedNoise(double x) {
  uint32_t i = cellOf(x);
  double t = weightOf(x, i);
  return lattice(i) * (1 - t) + lattice(i + 1u) * t;
}

double PerlinNoise::SmoothedNoise(double x, double y) {
  uint32_t i = cellOf(x), j = cellOf(y);
  return smoothed(i, weightOf(x, i), j, weightOf(y, j));
}

double PerlinNoise::CosineInterpolate(double a, double b, double t) {
  double u = (1 - std::cos(t * M_PI)) * 0.5;
  return a * (1 - u) + b * u;
}

double PerlinNoise::Function(double x) const {
  double total = 0, f = frequency, a = amplitude;
  for (int32_t k = 0; k < octaves; ++k, a *= persistence, f *= 2)
    total += a * SmoothedNoise(f * x);
  return total;
}

double PerlinNoise::Function2D(double x, double y) const {
  double total = 0, f = frequency, a = amplitude;
  for (int32_t k = 0; k < octaves; ++k, a *= persistence, f *= 2)
    total += a * SmoothedNoise(f * x, f * y);
  return total;
}

PerlinNoise::Grid::Grid(const PerlinNoise& noise, int columns, int rows, int32_t x0, int32_t y0)
    : octaves_(std::max(0, noise.octaves)), columns_(columns), rows_(rows) {
  size_t o = static_cast<size_t>(octaves_);
  columnCell_.resize(o * static_cast<size_t>(columns));
  columnWeight_.resize(columnCell_.size());
  rowCell_.resize(o * static_cast<size_t>(rows));
  rowWeight_.resize(rowCell_.size());
  double f = noise.frequency, a = noise.amplitude;
  for (int k = 0; k < octaves_; ++k, a *= noise.persistence, f *= 2) {
    amplitudes_.push_back(a);
    for (int c = 0; c < columns; ++c) {
      double x = f * static_cast<double>(x0 + c);
      size_t at = static_cast<size_t>(k) * static_cast<size_t>(columns) + static_cast<size_t>(c);
      columnCell_[at] = cellOf(x);
      columnWeight_[at] = weightOf(x, columnCell_[at]);
    }
    for (int r = 0; r < rows; ++r) {
      double y = f * static_cast<double>(y0 + r);
      size_t at = static_cast<size_t>(k) * static_cast<size_t>(rows) + static_cast<size_t>(r);
      rowCell_[at] = cellOf(y);
      rowWeight_[at] = weightOf(y, rowCell_[at]);
    }
  }
}

double PerlinNoise::Grid::At(int column, int row) const {
  double total = 0;
  size_t c = static_cast<size_t>(column), r = static_cast<size_t>(row);
  for (int k = 0; k < octaves_;
       ++k, c += static_cast<size_t>(columns_), r += static_cast<size_t>(rows_))
    total += amplitudes_[static_cast<size_t>(k)] *
             smoothed(columnCell_[c], columnWeight_[c], rowCell_[r], rowWeight_[r]);
  return total;
}
