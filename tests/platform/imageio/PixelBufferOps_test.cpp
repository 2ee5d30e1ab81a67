#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/imageio/PixelBufferOps.h"

namespace {

// A 3 by 2 image of the values 1 to 6, row by row.
PixelBuffer ThreeByTwo() {
  PixelBuffer b = PixelBuffer::Allocate(3, 2, PixelBuffer::Layout::Gray8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      b.mutableRow(y)[x] = uint8_t(1 + y * 3 + x);
  return b;
}

std::vector<int> Values(const PixelBuffer& b) {
  std::vector<int> v;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      v.push_back(b.row(y)[x]);
  return v;
}

struct Case {
  int orientation;
  int width;
  std::vector<int> values;
};

class Orientations : public ::testing::TestWithParam<Case> {};

// 1 2 3
// 4 5 6
TEST_P(Orientations, PlaceEveryPixelWhereTheTagSays) {
  const Case& c = GetParam();
  const PixelBuffer out = PixelBufferOps::ApplyOrientation(ThreeByTwo(), c.orientation);
  EXPECT_EQ(out.width(), c.width);
  EXPECT_EQ(Values(out), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Orientations,
    ::testing::Values(Case{1, 3, {1, 2, 3, 4, 5, 6}}, Case{2, 3, {3, 2, 1, 6, 5, 4}},
                      Case{3, 3, {6, 5, 4, 3, 2, 1}}, Case{4, 3, {4, 5, 6, 1, 2, 3}},
                      Case{5, 2, {1, 4, 2, 5, 3, 6}}, Case{6, 2, {4, 1, 5, 2, 6, 3}},
                      Case{7, 2, {6, 3, 5, 2, 4, 1}}, Case{8, 2, {3, 6, 2, 5, 1, 4}},
                      Case{0, 3, {1, 2, 3, 4, 5, 6}}, Case{9, 3, {1, 2, 3, 4, 5, 6}}));

TEST(PixelBufferOps, FitWithinKeepsTheAspectAndNeverEnlarges) {
  const PixelBuffer big = PixelBuffer::Allocate(600, 400, PixelBuffer::Layout::BGRX8);
  const PixelBuffer fit = PixelBufferOps::FitWithin(big, 256);
  EXPECT_EQ(fit.width(), 256);
  EXPECT_EQ(fit.height(), 171);
  EXPECT_EQ(PixelBufferOps::FitWithin(fit, 1000).width(), 256);
}

// Light to sRGB's encoding (IEC 61966-2-1's own figures: 0.0031308 ends the
// straight part at 0.04045; an 18% grey is 0.4614), clipped to 0..1 as an
// 8-bit sRGB file keeps it, and back.
TEST(PixelBufferOps, LightIsEncodedAsSrgbAndBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float light, encoded;
  } cases[] = {{0, 0},
               {0.001f, 0.01292f},
               {0.0031308f, 0.04045f},
               {0.18f, 0.46135f},
               {0.5f, 0.73536f},
               {1, 1},
               {4, 1},
               {-0.5f, 0},
               {nan, 0},
               {inf, 1}};
  const int n = int(std::size(cases));
  PixelBuffer px = PixelBuffer::Allocate(n, 1, PixelBuffer::Layout::RGBAF32);
  auto* f = reinterpret_cast<float*>(px.mutableRow(0));
  for (int i = 0; i < n; ++i)
    f[4 * i] = f[4 * i + 1] = f[4 * i + 2] = cases[i].light, f[4 * i + 3] = 0.25f;
  PixelBufferOps::EncodeLight(px);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].light);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(f[4 * i + c], cases[i].encoded, 1e-4);
    EXPECT_EQ(f[4 * i + 3], 0.25f) << "alpha";
  }
  // Back to light from 8 bits, alpha kept.
  PixelBuffer eight = PixelBuffer::Allocate(3, 1, PixelBuffer::Layout::BGRA8);
  const uint8_t bytes[] = {0, 0, 0, 255, 118, 118, 118, 128, 255, 255, 255, 255};
  std::memcpy(eight.mutableRow(0), bytes, sizeof bytes);
  const PixelBuffer light = PixelBufferOps::Light(eight);
  ASSERT_EQ(light.layout(), PixelBuffer::Layout::RGBAF32);
  const auto* l = reinterpret_cast<const float*>(light.row(0));
  EXPECT_NEAR(l[0], 0, 1e-6);
  EXPECT_NEAR(l[3], 1, 1e-6);
  EXPECT_NEAR(l[4], 0.1812, 1e-3);
  EXPECT_NEAR(l[7], 128 / 255.0, 1e-3);
  EXPECT_NEAR(l[8], 1, 1e-6);
  EXPECT_NEAR(l[11], 1, 1e-6);
}

TEST(PixelBuffer, RefusesSizesBeyondTheLimit) {
  EXPECT_TRUE(PixelBuffer::Allocate(0, 10, PixelBuffer::Layout::Gray8).isNull());
  EXPECT_TRUE(PixelBuffer::Allocate(100000, 100000, PixelBuffer::Layout::RGBAF32).isNull());
}

} // namespace
