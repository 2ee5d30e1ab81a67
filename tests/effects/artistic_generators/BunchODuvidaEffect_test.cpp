#include "effects/artistic_generators/BunchODuvidaEffect.h"

#include <gtest/gtest.h>

#include <set>

#include "GeneratorTestSupport.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/RandomSource.h"

using namespace gentest;

TEST(BunchODuvidaEffect, IdentityRowAndNoSettingsOfItsOwn) {
  auto m = effectModule::Make<BunchODuvidaEffect>();
  EXPECT_EQ(m->ID, "EffectModule.brokenImage");
  EXPECT_EQ(m->Name, "Bunch'o'Duvida");
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"", EffectModuleControl::kPushButton}}));
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Shuffle");
  EXPECT_EQ(m->ControlValue(3).StringValue(), "Shuffle");
  EXPECT_TRUE(SavedKeys(*m).empty());
  m->Enabled(true);
  DictionaryRef saved = m->Settings();
  EXPECT_EQ(saved->Count(), 1);
  EXPECT_TRUE(saved->Value("Enabled").BooleanValue());
  // Another instance takes the switch and keeps its own arrangement.
  auto other = effectModule::Make<BunchODuvidaEffect>();
  const auto order = other->PhotoOrder;
  other->Settings(saved);
  EXPECT_TRUE(other->Enabled());
  ASSERT_EQ(other->PhotoOrder.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(other->PhotoOrder[i].x, order[i].x);
}

TEST(BunchODuvidaEffect, EveryArrangementHoldsEachCellOnceWithTheTopLeftOnTop) {
  auto m = effectModule::Make<BunchODuvidaEffect>();
  SharedRandom().Seed(11);
  for (int run = 0; run < 300; ++run) {
    m->ResetPhotoOrder();
    ASSERT_EQ(m->PhotoOrder.size(), 12u);
    std::set<int> cells;
    for (const CGPoint& p : m->PhotoOrder) {
      cells.insert(static_cast<int>(p.x));
      ASSERT_GE(p.y, -15.0f);
      ASSERT_LT(p.y, 16.0f);
    }
    ASSERT_EQ(cells.size(), 12u);
    ASSERT_EQ(*cells.begin(), 0);
    ASSERT_EQ(*cells.rbegin(), 11);
    ASSERT_EQ(m->PhotoOrder.back().x, 0.0f);
  }
}

TEST(BunchODuvidaEffect, ShuffleMakesANewArrangementAndAsksForARender) {
  auto m = effectModule::Make<BunchODuvidaEffect>();
  SharedRandom().Seed(5);
  m->ResetPhotoOrder();
  const auto before = m->PhotoOrder;
  EXPECT_TRUE(m->PushButton(0));
  bool changed = false;
  for (size_t i = 0; i < before.size(); ++i)
    changed = changed || before[i].x != m->PhotoOrder[i].x || before[i].y != m->PhotoOrder[i].y;
  EXPECT_TRUE(changed);
}

TEST(BunchODuvidaEffect, LandscapeGrid) {
  const auto l = BunchODuvidaEffect::Grid(640, 480);
  EXPECT_EQ(l.columns, 4);
  EXPECT_EQ(l.rows, 3);
  EXPECT_EQ(l.cellWidth, 160);
  EXPECT_EQ(l.cellHeight, 160);
  EXPECT_EQ(l.stepX, 20);
  EXPECT_EQ(l.stepY, 30);
  ASSERT_TRUE(l.Drawable());
  ASSERT_EQ(l.origins.size(), 12u);
  const float xs[] = {0, 161, 322, 483}, ys[] = {0, 161, 322};
  const float tx[] = {110, 250.875f, 391.75f, 532.625f}, ty[] = {110, 240.8125f, 371.625f};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const int cell = r * 4 + c;
      EXPECT_EQ(l.origins[cell].x, xs[c]);
      EXPECT_EQ(l.origins[cell].y, ys[r]);
      EXPECT_FLOAT_EQ(l.Centre(cell).x, tx[c]);
      EXPECT_FLOAT_EQ(l.Centre(cell).y, ty[r]);
    }
}

TEST(BunchODuvidaEffect, PortraitAndSquareGrids) {
  const auto portrait = BunchODuvidaEffect::Grid(480, 640);
  EXPECT_EQ(portrait.columns, 3);
  EXPECT_EQ(portrait.rows, 4);
  EXPECT_EQ(portrait.stepX, 30);
  EXPECT_EQ(portrait.stepY, 20);
  EXPECT_EQ(portrait.cellWidth, 160);
  // The middle column moves sideways by only -30 / 160 pixels.
  EXPECT_FLOAT_EQ(portrait.Centre(1).x - (161 + 80), -0.1875f);
  const auto square = BunchODuvidaEffect::Grid(300, 300);
  EXPECT_EQ(square.columns, 3);
  EXPECT_EQ(square.rows, 4);
}

TEST(BunchODuvidaEffect, PicturesUnderNinePixelsAreLeftAlone) {
  EXPECT_TRUE(BunchODuvidaEffect::Grid(9, 9).Drawable());
  EXPECT_EQ(BunchODuvidaEffect::Grid(9, 9).origins.size(), 12u);
  for (auto [w, h] : {std::pair{8, 8}, {3, 100}, {100, 2}, {1, 1}})
    EXPECT_FALSE(BunchODuvidaEffect::Grid(w, h).Drawable()) << w << "x" << h;
  auto m = effectModule::Make<BunchODuvidaEffect>();
  auto tiny = Flat(8, 8, makePixel(9, 9, 9));
  RunModule(*m, tiny);
  EXPECT_EQ(Count(tiny, makePixel(9, 9, 9)), 64);
}

TEST(BunchODuvidaEffect, RenderLaysFramedPrintsOnWhite) {
  auto m = effectModule::Make<BunchODuvidaEffect>();
  auto photo = Flat(640, 480, makePixel(200, 30, 30));
  PictureRef out = RunModule(*m, photo);
  ASSERT_EQ(out, photo);
  EXPECT_EQ(out->Width(), 640);
  EXPECT_EQ(At(out, 1, 1), makePixel(255, 255, 255));
  // The top-left print lies on top, centred at (110, 110).
  EXPECT_EQ(At(out, 110, 110), makePixel(200, 30, 30));
  // The same arrangement gives the same pile.
  auto again = RunModule(*m, Flat(640, 480, makePixel(200, 30, 30)));
  EXPECT_TRUE(SamePixels(*out, *again));
}

TEST(BunchODuvidaEffect, AMissingSystemFunctionLeavesThePhoto) {
  auto m = effectModule::Make<BunchODuvidaEffect>();
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGContextBeginTransparencyLayer");
  auto photo = Flat(64, 48, makePixel(7, 8, 9));
  RunModule(*m, photo);
  EXPECT_EQ(Count(photo, makePixel(7, 8, 9)), 64 * 48);
}
