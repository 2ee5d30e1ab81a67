// Value noise: a hashed lattice, cosine-interpolated, summed over octaves of
// doubling frequency. All lattice arithmetic wraps around on 32 bits.
#pragma once

#include <cstdint>
#include <vector>

class PerlinNoise {
public:
  PerlinNoise() : PerlinNoise(0.0625, 1.0, 0.65, 4) {}
  PerlinNoise(double frequency, double amplitude, double persistence, int32_t octaves)
      : frequency(frequency), amplitude(amplitude), persistence(persistence), octaves(octaves) {}

  // The lattice value of n, in (-1, 1].
  static double Noise(int32_t n);
  static double Noise(int32_t x, int32_t y);
  static double SmoothedNoise(double x);
  static double SmoothedNoise(double x, double y);
  static double CosineInterpolate(double a, double b, double t);
  // Sums of octaves; 0 when octaves is 0 or less.
  double Function(double x) const;
  double Function2D(double x, double y) const;

  // Function2D(x0 + column, y0 + row) over a grid of columns by rows, with
  // the lattice cell and weight of every column and row worked out once:
  // the same values, without a cosine per pixel.
  class Grid {
  public:
    Grid(const PerlinNoise& noise, int columns, int rows, int32_t x0, int32_t y0);
    double At(int column, int row) const;

  private:
    int octaves_;
    int columns_;
    int rows_;
    std::vector<double> amplitudes_;
    // Per octave k, entry k * count + i.
    std::vector<uint32_t> columnCell_, rowCell_;
    std::vector<double> columnWeight_, rowWeight_;
  };

  double frequency;
  double amplitude;
  double persistence;
  int32_t octaves;
};
