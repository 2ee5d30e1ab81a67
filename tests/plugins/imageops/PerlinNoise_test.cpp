#include "plugins/imageops/zevevadozevaru19/PerlinNoise.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct LatticeCase {
  int32_t n;
  double value;
};

// 1 - ((m * (m * m * 15731 + 789221) + 1376312589) AND 7FFFFFFF) / 2^30 with
// m = n XOR (n << 13), on 32 bits.
const LatticeCase kLattice[] = {
    {0, -0.2817909838631749},       {1, -0.2263730512931943},     {-1, 0.9001262886449695},
    {57, 0.20434398483484983},      {12345, -0.8928926484659314}, {INT_MAX, 0.9001262886449695},
    {INT_MIN, -0.2817909838631749},
};

TEST(PerlinNoise, LatticeValues) {
  for (const LatticeCase& c : kLattice)
    EXPECT_DOUBLE_EQ(PerlinNoise::Noise(c.n), c.value) << c.n;
  EXPECT_EQ(PerlinNoise::Noise(0), 1 - 1376312589.0 / 1073741824.0);
  EXPECT_EQ(PerlinNoise::Noise(3, 2), PerlinNoise::Noise(3 + 57 * 2));
  EXPECT_EQ(PerlinNoise::Noise(INT_MAX, 1), PerlinNoise::Noise(INT_MIN + 56));
}

TEST(PerlinNoise, SmoothingInterpolatesWithCosineWeights) {
  EXPECT_EQ(PerlinNoise::SmoothedNoise(3.0), PerlinNoise::Noise(3));
  EXPECT_DOUBLE_EQ(PerlinNoise::SmoothedNoise(3.5),
                   (PerlinNoise::Noise(3) + PerlinNoise::Noise(4)) / 2);
  EXPECT_DOUBLE_EQ(PerlinNoise::SmoothedNoise(2.0, 1.0), PerlinNoise::Noise(2 + 57));
  // No averaging over neighbours: halfway in both directions is the mean of four.
  EXPECT_DOUBLE_EQ(PerlinNoise::SmoothedNoise(2.5, 1.5),
                   (PerlinNoise::Noise(59) + PerlinNoise::Noise(60) + PerlinNoise::Noise(116) +
                    PerlinNoise::Noise(117)) /
                       4);
  EXPECT_DOUBLE_EQ(PerlinNoise::CosineInterpolate(2, 6, 0.5), 4);
  EXPECT_DOUBLE_EQ(PerlinNoise::CosineInterpolate(2, 6, 0), 2);
  EXPECT_DOUBLE_EQ(PerlinNoise::CosineInterpolate(2, 6, 1), 6);
  // Coordinates no integer can hold fall on cell 0 instead of overflowing.
  EXPECT_TRUE(std::isfinite(PerlinNoise::SmoothedNoise(1e300, -1e300)));
}

TEST(PerlinNoise, OctavesAddWithFallingAmplitudeAndRisingFrequency) {
  PerlinNoise none(1, 1, 0.5, 0), one(0.5, 2, 0.5, 1), two(0.5, 2, 0.25, 2);
  EXPECT_EQ(none.Function2D(3.3, 4.4), 0);
  EXPECT_EQ(none.Function(3.3), 0);
  EXPECT_DOUBLE_EQ(one.Function2D(3, 4), 2 * PerlinNoise::SmoothedNoise(1.5, 2));
  EXPECT_DOUBLE_EQ(two.Function2D(3, 4),
                   2 * PerlinNoise::SmoothedNoise(1.5, 2) + 0.5 * PerlinNoise::SmoothedNoise(3, 4));
  EXPECT_DOUBLE_EQ(two.Function(3),
                   2 * PerlinNoise::SmoothedNoise(1.5) + 0.5 * PerlinNoise::SmoothedNoise(3.0));
  PerlinNoise standard;
  EXPECT_EQ(standard.frequency, 0.0625);
  EXPECT_EQ(standard.octaves, 4);
}

// The grid the texturers use gives Function2D to the last bit.
TEST(PerlinNoise, TheGridGivesFunction2DExactly) {
  PerlinNoise noise(0.03125, 1, 0.5, 8);
  const int32_t seed = 4321;
  PerlinNoise::Grid grid(noise, 70, 40, seed, seed);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x)
      ASSERT_EQ(grid.At(x, y), noise.Function2D(x + seed, y + seed)) << x << "," << y;
}

} // namespace
