#include "effects/artistic_generators/EffectModuleString.h"

#include <gtest/gtest.h>

#include <set>

#include "GeneratorTestSupport.h"

using namespace gentest;
using Bead = EffectModuleString::Bead;

TEST(EffectModuleString, RowsMenuAndSettings) {
  auto m = effectModule::Make<EffectModuleString>();
  EXPECT_EQ(m->ID, "7FFFFFFF-0F4A-DF74-A393-4BA94AC514F7");
  EXPECT_EQ(m->Name, "Strings");
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"Shape:", EffectModuleControl::kPopupMenu},
                                        {"Back Color:", EffectModuleControl::kColorWell},
                                        {"Drop Shadow", EffectModuleControl::kCheckBox}}));
  EXPECT_EQ(MenuTexts(*m, 0), (std::vector<std::string>{"Vertical Lines", "Circular Lines"}));
  EXPECT_EQ(CheckedItem(*m, 0), 0);
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"backColor", "DropShadow", "Shape"}));

  // A reset leaves the shadows as they were.
  m->DropShadow = true;
  m->Shape = 1;
  m->ResetSettings();
  EXPECT_TRUE(m->DropShadow);
  EXPECT_EQ(m->Shape, 0);
  EXPECT_EQ(m->backColor, Color(0x40, 0x40, 0x40));
  DictionaryRef saved = m->Settings();
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->backColor, Color(0, 0, 0));
  EXPECT_FALSE(m->DropShadow);
  m->Settings(saved);
  EXPECT_TRUE(m->DropShadow);
  EXPECT_EQ(m->backColor, Color(0x40, 0x40, 0x40));
}

TEST(EffectModuleString, PopupReadsTheItemText) {
  auto m = effectModule::Make<EffectModuleString>();
  m->ControlValue(0, Variant(1));
  EXPECT_EQ(m->Shape, 1);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Circular Lines");
  m->Shape = 5;
  EXPECT_TRUE(m->ControlValue(0).IsNull());
  m->ControlValue(1, Variant(Color(1, 2, 3)));
  EXPECT_EQ(m->backColor, Color(1, 2, 3));
  EXPECT_TRUE(m->ControlValue(3).IsNull());
}

TEST(EffectModuleString, VerticalStringsEveryThirdColumnRowByRow) {
  const auto beads = EffectModuleString::Beads(0);
  ASSERT_EQ(beads.size(), 3400u);
  EXPECT_EQ(beads[0], (Bead{0, 0}));
  EXPECT_EQ(beads[1], (Bead{3, 0}));
  EXPECT_EQ(beads[33], (Bead{99, 0}));
  EXPECT_EQ(beads[34], (Bead{0, 1}));
  EXPECT_EQ(beads.back(), (Bead{99, 99}));
  EXPECT_TRUE(EffectModuleString::Beads(2).empty());
}

TEST(EffectModuleString, RingsAroundTheCentre) {
  const auto beads = EffectModuleString::Beads(1);
  ASSERT_EQ(beads.size(), 4590u);
  for (int i = 0; i < 90; ++i)
    EXPECT_EQ(beads[i], (Bead{50, 50}));
  // Ring 50 starts at 180 degrees (50 x 3.6) from the centre's right.
  EXPECT_EQ(beads[50 * 90], (Bead{0, 50}));
  // Degrees turn with pi taken as 3.14: ring 5 at 72 degrees lands at 54, not 55.
  EXPECT_EQ(beads[5 * 90 + 72 / 4], (Bead{50, 54}));
  std::set<std::pair<int, int>> ringOne;
  for (const Bead& b : beads) {
    ASSERT_GE(b.x, 0);
    ASSERT_LE(b.x, 99);
    ASSERT_GE(b.y, 0);
    ASSERT_LE(b.y, 99);
  }
  for (int i = 90; i < 180; ++i)
    ringOne.insert({beads[i].x, beads[i].y});
  EXPECT_GT(ringOne.size(), 3u);
}

TEST(EffectModuleString, BeadBoxesAreAStepLessOnePixel) {
  const auto box = EffectModuleString::Box({3, 2}, 990, 495);
  EXPECT_FLOAT_EQ(box.x, 30);
  EXPECT_FLOAT_EQ(box.y, 10);
  EXPECT_FLOAT_EQ(box.width, 9);
  EXPECT_FLOAT_EQ(box.height, 4);
  // The last column and row start at the far edges.
  const auto last = EffectModuleString::Box({99, 99}, 990, 495);
  EXPECT_FLOAT_EQ(last.x, 990);
  EXPECT_FLOAT_EQ(last.y, 495);
  EXPECT_FLOAT_EQ(EffectModuleString::Box({0, 0}, 99, 99).width, 0);
}

TEST(EffectModuleString, BeadsTakeTheColourOfTheirSample) {
  auto m = effectModule::Make<EffectModuleString>();
  m->ResetSettings();
  auto photo = Halves(990, 495, makePixel(0, 200, 0), makePixel(0, 0, 200));
  RunModule(*m, photo);
  // The bead of sample (3, 2) fills (30, 10, 9, 4); column 4 has no string.
  EXPECT_EQ(At(photo, 34, 12), makePixel(0, 200, 0));
  EXPECT_EQ(At(photo, 44, 12), makePixel(0x40, 0x40, 0x40));
  EXPECT_EQ(At(photo, 904, 12), makePixel(0, 0, 200));       // sample column 90
  EXPECT_EQ(At(photo, 34, 14), makePixel(0x40, 0x40, 0x40)); // one pixel between beads
}

TEST(EffectModuleString, ShadowsFallThreePixelsBelowEachBead) {
  auto m = effectModule::Make<EffectModuleString>();
  m->ResetSettings();
  m->DropShadow = true;
  m->backColor = Color(255, 255, 255);
  auto photo = Flat(990, 990, makePixel(255, 255, 255));
  RunModule(*m, photo);
  // The bead (30, 10, 9, 9) casts its shadow into the free pixel row below it.
  EXPECT_LT(red(At(photo, 34, 19)), 250);
  m->DropShadow = false;
  auto plain = Flat(990, 990, makePixel(255, 255, 255));
  RunModule(*m, plain);
  EXPECT_EQ(At(plain, 34, 19), makePixel(255, 255, 255));
}

TEST(EffectModuleString, UnderNinetyNinePixelsOnlyTheBackgroundShows) {
  auto m = effectModule::Make<EffectModuleString>();
  m->ResetSettings();
  auto photo = Flat(98, 300, makePixel(0, 200, 0));
  RunModule(*m, photo);
  EXPECT_EQ(Count(photo, makePixel(0x40, 0x40, 0x40)), 98 * 300);
  m->Shape = 7;
  auto plain = Flat(300, 300, makePixel(0, 200, 0));
  RunModule(*m, plain);
  EXPECT_EQ(Count(plain, makePixel(0x40, 0x40, 0x40)), 300 * 300);
}
