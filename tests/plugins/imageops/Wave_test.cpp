#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "plugins/imageops/host/ImageOperations.h"

using namespace PluginTest;

namespace {

const Color kBack(1, 2, 3);

TEST(Wave, AmplitudeZeroIsTheIdentity) {
  auto p = Pattern(300, 140);
  auto r = Wave(p, 0, kBack);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Depth(), 32);
  EXPECT_TRUE(SameRGB(*r, *p));
}

TEST(Wave, AmplitudeFifteenTakesRowFifteenAtTheOrigin) {
  auto p = Pattern(40, 20);
  auto r = Wave(p, 15, kBack);
  ASSERT_TRUE(r);
  EXPECT_EQ(RGBAt(*r, 0, 0), RGBAt(*p, 0, 15));
  // Fewer than 16 rows: row 15 lies outside.
  auto shallow = Wave(Pattern(40, 15), 15, kBack);
  ASSERT_TRUE(shallow);
  EXPECT_EQ(RGBAt(*shallow, 0, 0), 0x010203u);
}

TEST(Wave, HalfARowAboveTruncatesIntoRowZero) {
  // At (0, 0): y + A * cos 0 = -0.5 truncates to row 0, inside the picture.
  auto p = Pattern(10, 10);
  auto r = Wave(p, -0.5, kBack);
  ASSERT_TRUE(r);
  EXPECT_EQ(RGBAt(*r, 0, 0), RGBAt(*p, 0, 0));
}

TEST(Wave, OnlyThirtyTwoBitPicturesAreTaken) {
  EXPECT_FALSE(Wave(Pattern(10, 10, 24), 5, kBack));
  EXPECT_FALSE(Wave(Pattern(10, 10, 16), 5, kBack));
  EXPECT_FALSE(Wave(nullptr, 5, kBack));
}

TEST(Wave, MasksBlendAndAnUnfitMaskIsRefused) {
  auto p = Pattern(30, 30);
  auto effect = Wave(p, 6, kBack);
  auto black = Wave(p, 6, kBack, Filled(30, 30, 0, 24));
  auto white = Wave(p, 6, kBack, Filled(31, 40, makePixel(255, 255, 255)));
  ASSERT_TRUE(effect && black && white);
  EXPECT_TRUE(SameRGB(*black, *effect));
  EXPECT_TRUE(SameRGB(*white, *p));
  EXPECT_FALSE(Wave(p, 6, kBack, Filled(29, 30, 0)));
}

TEST(Wave, AnAmplitudeBeyondAnyRowShowsTheBackColour) {
  for (double a : {1e300, -1e300}) {
    auto r = Wave(Pattern(8, 8), a, kBack);
    ASSERT_TRUE(r);
    EXPECT_EQ(RGBAt(*r, 0, 0), 0x010203u);
  }
  auto r = Wave(Pattern(8, 8), std::nan(""), kBack);
  ASSERT_TRUE(r);
  EXPECT_EQ(RGBAt(*r, 4, 4), 0x010203u);
}

} // namespace
