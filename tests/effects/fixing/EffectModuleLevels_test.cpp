#include "effects/fixing/EffectModuleLevels.h"

#include <gtest/gtest.h>

#include "platform/framework/Pair.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

struct LevelsCase {
  const char* name;
  int highlights, shadows, outBlack, outWhite;
  std::vector<std::pair<int, int>> points; // input -> output
};

class LevelsTable : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(LevelsTable, MapsTheLevels) {
  const LevelsCase& c = GetParam();
  const auto t = EffectModuleLevels::Table(c.highlights, c.shadows, c.outBlack, c.outWhite);
  for (auto [in, out] : c.points)
    EXPECT_EQ(t[in], out) << c.name << " at " << in;
}

INSTANTIATE_TEST_SUITE_P(
    Points, LevelsTable,
    ::testing::Values(
        LevelsCase{"reset", 255, 0, 0, 255, {{0, 0}, {1, 1}, {128, 128}, {254, 254}, {255, 255}}},
        LevelsCase{"In at 0 and 100", 254, 0, 0, 255, {{253, 253}, {254, 255}, {255, 255}}},
        LevelsCase{"Out at 0 and 100", 255, 0, 0, 254, {{1, 0}, {128, 127}, {255, 254}}},
        LevelsCase{"In at 20 and 80",
                   204,
                   51,
                   0,
                   255,
                   {{0, 0}, {51, 0}, {52, 1}, {100, 81}, {127, 126}, {203, 253}, {204, 255}}},
        LevelsCase{"Out at 20 and 80", 255, 0, 51, 204, {{0, 51}, {127, 127}, {255, 204}}},
        // The rise stops at the output white point instead of running on to 255.
        LevelsCase{"In at 0 and 50, Out at 20 and 80",
                   127,
                   0,
                   51,
                   204,
                   {{0, 51}, {126, 202}, {127, 204}, {128, 204}, {150, 204}, {255, 204}}},
        LevelsCase{"In inverted",
                   51,
                   204,
                   0,
                   255,
                   {{0, 255}, {51, 255}, {52, 253}, {127, 128}, {204, 0}, {255, 0}}},
        // Both input handles at one spot: a step instead of a division by zero.
        LevelsCase{"In at one spot", 100, 100, 0, 255, {{0, 0}, {100, 0}, {101, 255}, {255, 255}}},
        LevelsCase{"In at one spot, Out at 20 and 80", 100, 100, 51, 204, {{100, 51}, {101, 204}}},
        LevelsCase{"everything at one spot", 100, 100, 80, 80, {{0, 80}, {255, 80}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EffectModuleLevels, RangeRowsMapHandlesToLevels) {
  auto m = effectModule::Make<EffectModuleLevels>();
  m->ResetSettings();
  auto in = m->ControlValue(0).As<Pair>();
  ASSERT_TRUE(in);
  EXPECT_EQ(in->Left.DoubleValue(), 0.0);
  EXPECT_EQ(in->Right.DoubleValue(), 100.0);
  m->ControlValue(0, Variant(Pair::Create(20, 80)));
  m->ControlValue(1, Variant(Pair::Create(1, 100)));
  EXPECT_EQ(m->Shadows, 51);
  EXPECT_EQ(m->Highlights, 204);
  EXPECT_EQ(m->OutBlack, 2);
  EXPECT_EQ(m->OutWhite, 254) << "100 * 2.55 falls a hair short of 255";
  m->Shadows = 127;
  EXPECT_EQ(m->ControlValue(0).As<Pair>()->Left.DoubleValue(), 49.80392156862745);
  m->ControlValue(0, Variant(7)); // not a pair: nothing
  EXPECT_EQ(m->Shadows, 127);
  EXPECT_TRUE(m->ControlValue(2).IsNull());
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kRange);
  EXPECT_EQ(m->Control(1)->Caption, "Out");
}

struct BoxCase {
  int w, h, x, y, bw, bh;
};

TEST(EffectModuleLevels, TheHistogramBoxSitsInTheBottomRightCorner) {
  for (const BoxCase& c :
       {BoxCase{800, 600, 600, 480, 200, 120}, BoxCase{600, 800, 440, 650, 160, 150}}) {
    auto m = effectModule::Make<EffectModuleLevels>();
    PictureRef p = Flat(c.w, c.h, makePixel(0, 0, 0));
    m->firePostProcess(p, 1.0);
    EXPECT_EQ(At(p, c.x - 2, c.y + 5), makePixel(0, 0, 0)) << "left of the box";
    EXPECT_EQ(At(p, c.x + 5, c.y - 2), makePixel(0, 0, 0)) << "above the box";
    const Pixel32 inside = At(p, c.x + c.bw / 2, c.y + c.bh / 2);
    EXPECT_NEAR(red(inside), 178, 2) << "white at 0.7 over black";
    EXPECT_LT(red(At(p, c.x + c.bw / 2, c.y)), 120) << "the outline darkens the edge";
  }
}

TEST(EffectModuleLevels, BarsReachTheTopAtThePeak) {
  auto m = effectModule::Make<EffectModuleLevels>();
  PictureRef p = Flat(512, 400, makePixel(100, 40, 0));
  for (int y = 0; y < 400; ++y)
    for (int x = 384; x < 512; ++x)
      p->scanLine(y)[x] = makePixel(200, 200, 200);
  m->firePostProcess(p, 1.0);
  // Box 128 x 80 at (384, 320); level 100 (three quarters of the copy) is the peak.
  const int barX = 384 + 100 * 128 / 256;
  EXPECT_LT(red(At(p, barX, 325)), 150) << "the peak bar darkens the box to its top";
  EXPECT_GT(red(At(p, 384 + 150 * 128 / 256, 325)), 150) << "no bar where no level is";
}

TEST(EffectModuleLevels, AnAllBlackPreviewStillGetsItsBox) {
  auto m = effectModule::Make<EffectModuleLevels>();
  PictureRef p = Flat(100, 100, makePixel(0, 0, 0));
  m->firePostProcess(p, 1.0);
  EXPECT_NEAR(red(At(p, 85, 90)), 178, 2);
  PictureRef tiny = Flat(1, 1, makePixel(255, 255, 255));
  m->firePostProcess(tiny, 1.0); // a box of 0 by 0 draws nothing and fails nothing
}

} // namespace
