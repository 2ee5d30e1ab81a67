#include "effects/fixing/LevelStretch.h"

#include <gtest/gtest.h>

#include <numeric>

#include "effects/fixing/EffectModuleAutoContrast.h"
#include "effects/fixing/EffectModuleAutoLevels.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

struct StretchCase {
  int minLevel, maxLevel;
  std::vector<std::pair<int, int>> points;
};

TEST(LevelStretch, TheTableSpreadsTheLimitsOverTheRange) {
  for (const StretchCase& c :
       {StretchCase{
            20,
            235,
            {{0, 0}, {20, 0}, {21, 1}, {100, 94}, {128, 128}, {234, 253}, {235, 254}, {236, 255}}},
        StretchCase{10, 245, {{10, 0}, {11, 1}, {128, 128}, {244, 253}, {245, 255}}},
        StretchCase{0, 254, {{0, 0}, {253, 253}, {254, 255}}},
        StretchCase{0, 255, {{0, 0}, {128, 128}, {255, 255}}},
        // A flat channel: nothing to stretch, and no division by zero.
        StretchCase{90, 90, {{0, 0}, {90, 90}, {255, 255}}}}) {
    const auto t = LevelStretch::Table(c.minLevel, c.maxLevel);
    for (auto [in, out] : c.points)
      EXPECT_EQ(t[in], out) << c.minLevel << ".." << c.maxLevel << " at " << in;
  }
}

TEST(LevelStretch, CopySizesAndCutoffs) {
  const struct {
    int w, h, channelPixels, channelCutoff, brightnessPixels, brightnessCutoff;
  } cases[] = {{640, 480, 320 * 240, 76, 128 * 96, 12},
               {480, 640, 240 * 320, 76, 128 * 170, 21},
               {100, 50, 320 * 160, 51, 128 * 64, 8}};
  for (const auto& c : cases) {
    auto p = Flat(c.w, c.h, makePixel(1, 2, 3));
    const auto channels = LevelStretch::ChannelCounts(*p);
    const auto brightness = LevelStretch::BrightnessCounts(*p);
    EXPECT_EQ(std::accumulate(channels[0].begin(), channels[0].end(), 0), c.channelPixels);
    EXPECT_EQ(LevelStretch::Cutoff(channels[0]), c.channelCutoff);
    EXPECT_EQ(std::accumulate(brightness.begin(), brightness.end(), 0), c.brightnessPixels);
    EXPECT_EQ(LevelStretch::Cutoff(brightness), c.brightnessCutoff);
    EXPECT_EQ(brightness[3], c.brightnessPixels) << "the largest component";
  }
}

TEST(LevelStretch, ALevelCountsOnlyAboveTheCutoff) {
  LevelStretch::Counts counts{};
  counts[128] = 9979;
  counts[30] = 10; // the cutoff of 10000 pixels is 10
  counts[220] = 11;
  int32_t lo = -1, hi = -1;
  LevelStretch::FindLimits(counts, lo, hi);
  EXPECT_EQ(lo, 128);
  EXPECT_EQ(hi, 220);
  LevelStretch::Counts black{};
  black[0] = 500;
  LevelStretch::FindLimits(black, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 255) << "nothing from 255 down to 1 counts";
}

// Left half one colour, right half another.
PictureRef halves(Pixel32 left, Pixel32 right) {
  auto p = Flat(64, 48, left);
  for (int y = 0; y < 48; ++y)
    for (int x = 32; x < 64; ++x)
      p->scanLine(y)[x] = right;
  return p;
}

TEST(AutoModules, AutoContrastStretchesBrightnessAlike) {
  auto m = effectModule::Make<EffectModuleAutoContrast>();
  auto p = RunModule(*m, halves(makePixel(50, 50, 50), makePixel(200, 100, 150)));
  EXPECT_EQ(m->minLevel, 50);
  EXPECT_EQ(m->maxLevel, 200);
  EXPECT_EQ(At(p, 0, 0), makePixel(0, 0, 0));
  EXPECT_EQ(At(p, 63, 47), makePixel(255, 85, 170));
}

TEST(AutoModules, AutoLevelsStretchesEachChannel) {
  auto m = effectModule::Make<EffectModuleAutoLevels>();
  auto p = RunModule(*m, halves(makePixel(50, 50, 50), makePixel(200, 100, 150)));
  EXPECT_EQ(At(p, 0, 0), makePixel(0, 0, 0));
  // Each channel reaches the top, or a hair short of it where 255 / (max - min) rounds down.
  EXPECT_EQ(At(p, 63, 47), makePixel(255, 254, 254));
}

TEST(AutoModules, FlatAndBlackPicturesStayAsTheyAre) {
  for (Pixel32 colour : {makePixel(100, 150, 200), makePixel(0, 0, 0), makePixel(7, 7, 7)}) {
    auto contrast = effectModule::Make<EffectModuleAutoContrast>();
    auto levels = effectModule::Make<EffectModuleAutoLevels>();
    EXPECT_EQ(At(RunModule(*contrast, Flat(10, 10, colour)), 5, 5), colour);
    EXPECT_EQ(At(RunModule(*levels, Flat(10, 10, colour)), 5, 5), colour);
  }
}

TEST(AutoModules, TheyHaveNoRowsAndNoSettings) {
  for (effectModuleRef m : {effectModuleRef(effectModule::Make<EffectModuleAutoContrast>()),
                            effectModuleRef(effectModule::Make<EffectModuleAutoLevels>())}) {
    EXPECT_EQ(m->ControlCount(), 0);
    EXPECT_EQ(m->Settings()->Count(), 0);
    m->Enabled(true);
    EXPECT_EQ(SavedKeys(*m).size(), 0u);
    EXPECT_EQ(m->Settings()->Count(), 1);
  }
}

} // namespace
