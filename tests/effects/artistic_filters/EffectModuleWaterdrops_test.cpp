#include "effects/artistic_filters/EffectModuleWaterdrops.h"

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleWaterdrops> drops(int count, int size) {
  auto m = effectModule::Make<EffectModuleWaterdrops>();
  m->ResetSettings();
  m->Enabled(true);
  auto stored = Dictionary::Create();
  stored->Value("DropCount", count);
  stored->Value("DropSize", size);
  m->Settings(stored);
  return m;
}

} // namespace

TEST(WaterdropsModule, TheSlidersMapCountsInTensAndSizesFromFive) {
  auto m = drops(50, 50);
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 5);
  m->ControlValue(0, 37);
  EXPECT_EQ(m->DropCount, 370);
  m->ControlValue(0, 100);
  EXPECT_EQ(m->DropCount, 1000);
  for (int slider : {0, 3, 5}) {
    m->ControlValue(1, slider);
    EXPECT_EQ(m->DropSize, 5);
  }
  m->ControlValue(1, 42);
  EXPECT_EQ(m->ControlValue(1), Variant(42));
}

TEST(WaterdropsModule, AFixedSeedPlacesTheSameDropsAndNoCountNoDrops) {
  auto a = Grid(64, 64), b = Grid(64, 64);
  auto before = a->Clone();
  {
    FixedClock clock(777);
    RunModule(*drops(20, 30), a);
    RunModule(*drops(20, 30), b);
  }
  EXPECT_GT(Differences(*a, *before), 0);
  EXPECT_TRUE(SamePixels(*a, *b));
  auto none = Grid(64, 64);
  RunModule(*drops(0, 30), none);
  EXPECT_TRUE(SamePixels(*none, *before));
}

TEST(WaterdropsModule, SizesAndCountsBeyondTheOperationsRangeStillShowDrops) {
  // The preview at scale 1 and a full-size render at scale 4 (50 x 4 = 200)
  // both show drops, and a count over 1000 is kept to 1000.
  struct Case {
    int count, size;
    double scale;
  } cases[] = {{50, 50, 1.0}, {50, 50, 4.0}, {5000, 20, 1.0}};
  FixedClock clock(99);
  for (const Case& c : cases) {
    auto p = Grid(200, 150);
    auto before = p->Clone();
    RunModule(*drops(c.count, c.size), p, c.scale);
    EXPECT_GT(Differences(*p, *before), 0) << c.count << " " << c.size << " at " << c.scale;
  }
}
