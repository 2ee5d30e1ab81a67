#include <gtest/gtest.h>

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

TEST(PixelBuffer, RefusesSizesBeyondTheLimit) {
  EXPECT_TRUE(PixelBuffer::Allocate(0, 10, PixelBuffer::Layout::Gray8).isNull());
  EXPECT_TRUE(PixelBuffer::Allocate(100000, 100000, PixelBuffer::Layout::RGBAF32).isNull());
}

} // namespace
