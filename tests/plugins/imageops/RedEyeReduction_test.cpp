#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

struct RedEyeCase {
  Pixel32 pixel;
  int maskRed;
  int threshold;
  Pixel32 expected;
};

const RedEyeCase kCases[] = {
    // (40 + trunc(100 * 0.1933333)) / 1.0266666 = 57.47
    {makePixel(200, 40, 100), 0, 255, makePixel(57, 40, 100)},
    // 0.5133333 * red never exceeds green by 255: nothing changes.
    {makePixel(200, 40, 100), 0, -255, makePixel(200, 40, 100)},
    {makePixel(255, 0, 0), 0, -255, makePixel(255, 0, 0)},
    // Only a mask red of exactly 0 selects.
    {makePixel(200, 40, 100), 1, 255, makePixel(200, 40, 100)},
    // Threshold 0: trunc(200 * 0.5133333) = 102 >= 40 and >= 19.
    {makePixel(200, 40, 100), 0, 0, makePixel(57, 40, 100)},
    // 102 < 150: not red enough.
    {makePixel(200, 150, 100), 0, 0, makePixel(200, 150, 100)},
    // (255 + 49) / 1.0266666 = 296 is limited to 255, not wrapped.
    {makePixel(255, 255, 255), 0, 255, makePixel(255, 255, 255)},
};

void PrintTo(const RedEyeCase& c, std::ostream* os) {
  *os << std::hex << (c.pixel & 0xFFFFFFu) << std::dec << " mask red " << c.maskRed << " threshold "
      << c.threshold;
}

class RedEye : public ::testing::TestWithParam<RedEyeCase> {};

TEST_P(RedEye, LowersTheRedOfSelectedReddishPixels) {
  const RedEyeCase& c = GetParam();
  auto p = Filled(3, 2, c.pixel, 24);
  auto r = RedEyeReduction(p, c.threshold, Filled(3, 2, makePixel(c.maskRed, 0, 0), 24));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Depth(), 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(RGBAt(*r, x, y), c.expected & 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Formula, RedEye, ::testing::ValuesIn(kCases));

TEST(RedEyeReduction, RefusesWhatItCannotTreat) {
  auto p = Filled(4, 4, makePixel(200, 40, 100));
  auto mask = Filled(4, 4, 0);
  EXPECT_FALSE(RedEyeReduction(p, 256, mask));
  EXPECT_FALSE(RedEyeReduction(p, -256, mask));
  EXPECT_FALSE(RedEyeReduction(nullptr, 0, mask));
  EXPECT_FALSE(RedEyeReduction(p, 0, nullptr));
  EXPECT_FALSE(RedEyeReduction(Filled(4, 4, 0, 16), 0, mask));
  EXPECT_FALSE(RedEyeReduction(p, 0, Filled(4, 4, 0, 8)));
  EXPECT_TRUE(RedEyeReduction(p, 255, mask));
}

TEST(RedEyeReduction, AMaskSmallerThanThePictureIsRefused) {
  auto p = Filled(4, 4, makePixel(200, 40, 100));
  EXPECT_FALSE(RedEyeReduction(p, 255, Filled(3, 4, 0)));
  EXPECT_FALSE(RedEyeReduction(p, 255, Filled(4, 3, 0)));
}

TEST(RedEyeReduction, ALargerMaskIsReadFromItsTopLeftCorner) {
  auto p = Filled(4, 3, makePixel(200, 40, 100));
  auto mask = Filled(9, 7, makePixel(255, 255, 255));
  mask->scanLine(2)[3] = makePixel(0, 0, 0);
  auto r = RedEyeReduction(p, 255, mask);
  ASSERT_TRUE(r);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(red(RGBAt(*r, x, y)), x == 3 && y == 2 ? 57 : 200) << x << "," << y;
}

} // namespace
