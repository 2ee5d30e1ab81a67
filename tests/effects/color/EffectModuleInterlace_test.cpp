#include "effects/color/EffectModuleInterlace.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"

using namespace colortest;

TEST(EffectModuleInterlace, NormalLinesOnAThousandRows) {
  auto m = effectModule::Make<EffectModuleInterlace>();
  m->ResetSettings();
  auto p = Flat(2, 1000, makePixel(255, 255, 255));
  RunModule(*m, p);
  // s = 10: a band every 20 rows, solid from y + 2.5 to y + 7.5, half black around it.
  struct Row {
    int y, value;
  } rows[] = {{0, 128},  {1, 128},  {2, 96},   {3, 0},  {6, 0},   {7, 96},    {8, 128},  {9, 128},
              {10, 255}, {19, 255}, {20, 128}, {23, 0}, {983, 0}, {990, 255}, {999, 255}};
  for (const Row& r : rows) {
    EXPECT_EQ(red(At(p, 0, r.y)), r.value) << r.y;
    EXPECT_EQ(At(p, 1, r.y), At(p, 0, r.y)) << r.y;
  }
  EXPECT_EQ(EffectModuleInterlace::Bands(0, 1000).size(), 51u * 3);
  EXPECT_EQ(EffectModuleInterlace::Bands(1, 1000).size(), 251u * 3);
}

TEST(EffectModuleInterlace, ShortPicturesGetABandEverySecondRow) {
  auto m = effectModule::Make<EffectModuleInterlace>();
  auto p = Flat(1, 50, makePixel(200, 200, 200));
  RunModule(*m, p);
  for (int y = 0; y < 50; ++y) {
    if (y % 2)
      EXPECT_EQ(red(At(p, 0, y)), 200) << y;
    else
      EXPECT_LT(red(At(p, 0, y)), 100) << y;
  }
}

TEST(EffectModuleInterlace, OtherLineCountsDrawNothing) {
  auto m = effectModule::Make<EffectModuleInterlace>();
  auto d = Dictionary::Create();
  d->Value("LineCount", 7);
  m->Settings(d);
  EXPECT_EQ(m->LineCount, 7);
  EXPECT_FALSE(m->ControlValue(0).BooleanValue());
  auto p = Flat(3, 40, makePixel(90, 80, 70));
  RunModule(*m, p);
  for (int y = 0; y < 40; ++y)
    ASSERT_EQ(At(p, 1, y), makePixel(90, 80, 70));
}

TEST(EffectModuleInterlace, CheckBoxAndSettings) {
  auto m = effectModule::Make<EffectModuleInterlace>();
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kCheckBox);
  EXPECT_EQ(m->Control(0)->Caption, "Small Lines");
  m->ControlValue(0, true);
  EXPECT_EQ(m->LineCount, 1);
  EXPECT_TRUE(m->ControlValue(0).BooleanValue());
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"LineCount"});
  auto other = effectModule::Make<EffectModuleInterlace>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->LineCount, 1);
  other->Settings(Dictionary::Create());
  EXPECT_EQ(other->LineCount, 0);
  m->ControlValue(0, false);
  EXPECT_EQ(m->LineCount, 0);
}
