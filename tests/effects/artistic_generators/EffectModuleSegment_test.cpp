/*
 * Checks the module that cuts a photo into panels with gaps between them. Layout turns the
 * settings and the picture size into an ordered list of steps (photo, fill, shadow, panel), so
 * these tests compare that list exactly and need few rendered pixels. The order of the steps is
 * part of the result, because later steps cover earlier ones. The last two tests run the whole
 * module, which draws into the photo it is given, and look at single pixels and at a render whose
 * shadow call is unavailable.
 */
#include "effects/artistic_generators/EffectModuleSegment.h"

#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "platform/corefoundation/SystemLibraries.h"

using namespace gentest;
using Step = EffectModuleSegment::Step;

namespace {

// Keeps the panel steps in their drawing order, so tests about the grid can use positions without
// counting shadows or fills.
std::vector<Step> Panels(const std::vector<Step>& steps) {
  std::vector<Step> out;
  for (const Step& s : steps)
    if (s.kind == Step::Panel)
      out.push_back(s);
  return out;
}

} // namespace

TEST(EffectModuleSegment, RowsResetAndLoadDefaults) {
  auto m = effectModule::Make<EffectModuleSegment>();
  EXPECT_EQ(m->ID, "3C80E86B-331A-3C40-B7DF-2C5AA2E88F87");
  EXPECT_EQ(m->Name, "Segment");
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"Segments:", EffectModuleControl::kSlider},
                                        {"Gap:", EffectModuleControl::kSlider},
                                        {"Back Color:", EffectModuleControl::kColorWell},
                                        {"Drop Shadow", EffectModuleControl::kCheckBox}}));
  m->ResetSettings();
  EXPECT_EQ(m->tileCount, 1);
  EXPECT_EQ(m->Distance, 10);
  EXPECT_EQ(m->backColor, Color(255, 255, 255));
  EXPECT_TRUE(m->DropShadow);
  EXPECT_EQ(SavedKeys(*m),
            (std::vector<std::string>{"backColor", "Distance", "tileCount", "DropShadow"}));
  DictionaryRef saved = m->Settings();
  EXPECT_EQ(saved->Value("backColor").Type(), Variant::TypeColor);
  EXPECT_EQ(saved->Value("tileCount").Type(), Variant::TypeInteger);

  // A dictionary without the keys loads two panels on black with a gap of 5.
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->tileCount, 0);
  EXPECT_EQ(m->Distance, 5);
  EXPECT_EQ(m->backColor, Color(0, 0, 0));
  EXPECT_FALSE(m->DropShadow);
  // The first dictionary still holds the reset values, so loading it brings back everything the
  // empty one changed.
  m->Settings(saved);
  EXPECT_EQ(m->tileCount, 1);
  EXPECT_EQ(m->backColor, Color(255, 255, 255));
}

TEST(EffectModuleSegment, LayoutSliderSteps) {
  auto m = effectModule::Make<EffectModuleSegment>();
  // The layout is slider * 6 / 100, cut to a whole number: 16 gives 0.96 and so 0, 17 gives 1.02
  // and so 1. Layout 6 therefore appears only at the very end of the slider.
  const struct {
    int slider, layout;
  } cases[] = {{0, 0},  {16, 0}, {17, 1}, {33, 1}, {34, 2}, {49, 2}, {50, 3},
               {66, 3}, {67, 4}, {83, 4}, {84, 5}, {99, 5}, {100, 6}};
  for (const auto& c : cases) {
    m->ControlValue(0, Variant(c.slider));
    EXPECT_EQ(m->tileCount, c.layout) << c.slider;
  }
  m->tileCount = 3;
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 50);
  m->tileCount = 6;
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 100);
  // A layout above 6 is not held back to the slider's range: 7 reads as about 116.7.
  m->tileCount = 7;
  EXPECT_GT(m->ControlValue(0).DoubleValue(), 100);
  m->ControlValue(1, Variant(37));
  EXPECT_EQ(m->Distance, 37);
  EXPECT_TRUE(m->ControlValue(4).IsNull());
}

TEST(EffectModuleSegment, ThreePanelsOfTheWorkedExample) {
  const auto steps = EffectModuleSegment::Layout(1, 10, true, 640, 480);
  ASSERT_EQ(steps.size(), 6u);
  // A third of 640 is 213 when cut, and a gap of 10 shrinks each panel to 90 percent: 191.7 rounds
  // to 192, and 480 becomes 432. Half the space left in a cell, 21 / 2, gives the 10 before the
  // first panel; the others follow at steps of 213.
  const int xs[] = {10, 223, 436};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(steps[i], (Step{Step::Shadow, {xs[i], 24, 192, 432}, {}})) << i;
    EXPECT_EQ(steps[3 + i], (Step{Step::Panel, {xs[i], 24, 192, 432}, {213 * i, 0, 213, 480}}))
        << i;
  }
  // The size grows with the scale and is cut to a whole number: 15 / 16 is below 1, so a small
  // preview gets 0.
  EXPECT_EQ(EffectModuleSegment::ShadowSize(1), 15);
  EXPECT_EQ(EffectModuleSegment::ShadowSize(1.0 / 16), 0);
}

TEST(EffectModuleSegment, GridsFollowTheOrientation) {
  // Layouts 0 and 1 turn with the picture, and a square counts as wide: 100 x 100 gives two
  // columns, 100 x 101 two rows. Layouts 2, 5 and 6 keep their grid, so 5 has three columns on an
  // upright picture too.
  const struct {
    int32_t layout, w, h, columns, rows;
  } cases[] = {
      {0, 100, 100, 2, 1}, {0, 100, 101, 1, 2}, {1, 90, 60, 3, 1}, {1, 60, 90, 1, 3},
      {2, 60, 90, 2, 2},   {5, 60, 90, 3, 2},   {5, 90, 60, 3, 2}, {6, 60, 90, 3, 3},
  };
  for (const auto& c : cases) {
    const auto panels = Panels(EffectModuleSegment::Layout(c.layout, 10, false, c.w, c.h));
    ASSERT_EQ(panels.size(), static_cast<size_t>(c.columns * c.rows)) << c.layout;
    // Whole-number division drops the remainder, so cells are equal in size and the last one may
    // end short of the picture's edge.
    const int32_t cw = c.columns == 1 ? c.w : c.w / c.columns;
    const int32_t ch = c.rows == 1 ? c.h : c.h / c.rows;
    // Rows from the top, left to right; each panel shows its own cell.
    EXPECT_EQ(panels[1].src.x, c.columns == 1 ? 0 : cw) << c.layout;
    EXPECT_EQ(panels[1].src.y, c.columns == 1 ? ch : 0) << c.layout;
    EXPECT_EQ(panels.back().src, (TileRect{(c.columns - 1) * cw, (c.rows - 1) * ch, cw, ch}));
  }
}

TEST(EffectModuleSegment, ShadowOrder) {
  // Two panels: each shadow just before its own panel.
  auto two = EffectModuleSegment::Layout(0, 10, true, 100, 50);
  ASSERT_EQ(two.size(), 4u);
  // In this order the second shadow can fall on the first panel. With four panels, and with three
  // as in the worked example, the shadows all lie beneath the panels.
  EXPECT_EQ(two[0].kind, Step::Shadow);
  EXPECT_EQ(two[1].kind, Step::Panel);
  EXPECT_EQ(two[2].kind, Step::Shadow);
  EXPECT_EQ(two[2].dst, two[3].dst);
  // Four panels: all shadows first.
  auto four = EffectModuleSegment::Layout(2, 10, true, 100, 50);
  ASSERT_EQ(four.size(), 8u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(four[i].kind, Step::Shadow);
    EXPECT_EQ(four[4 + i].kind, Step::Panel);
  }
  EXPECT_EQ(Panels(EffectModuleSegment::Layout(2, 10, false, 100, 50)).size(), 4u);
  EXPECT_EQ(EffectModuleSegment::Layout(2, 10, false, 100, 50).size(), 4u);
}

TEST(EffectModuleSegment, OneCentrePanelOnThePhoto) {
  // 640 x 480, gap 10: centre 320 x 240 at (160, 120), mats 32 and 24.
  const auto steps = EffectModuleSegment::Layout(3, 10, true, 640, 480);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0], (Step{Step::Photo, {0, 0, 640, 480}, {0, 0, 640, 480}}));
  // The mat reaches 10 percent of the centre's size beyond it on each side: 160 - 32 = 128 and 320
  // + 2 * 32 = 384. Here the gap widens the mat and the panel itself keeps its full size, unlike
  // in the grids.
  EXPECT_EQ(steps[1], (Step{Step::Fill, {128, 96, 384, 288}, {}}));
  EXPECT_EQ(steps[2], (Step{Step::Shadow, {160, 120, 320, 240}, {}}));
  EXPECT_EQ(steps[3], (Step{Step::Panel, {160, 120, 320, 240}, {160, 120, 320, 240}}));
  // A gap of 100 makes the mat cover the whole picture around the sharp centre.
  const auto wide = EffectModuleSegment::Layout(3, 100, true, 640, 480);
  // At 100 the mat extends a whole centre size each way, 160 - 320 = -160 and 320 + 640 = 960, so
  // steps may reach outside the picture.
  EXPECT_EQ(wide[1].dst, (TileRect{-160, -120, 960, 720}));
}

TEST(EffectModuleSegment, FivePanelsHaveNoShadows) {
  const auto steps = EffectModuleSegment::Layout(4, 10, true, 640, 480);
  ASSERT_EQ(steps.size(), 6u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(steps[i].kind, Step::Panel);
  // The fill comes after the four corner panels and clears the middle where they meet, so it has
  // to precede the fifth panel. No step is a shadow although the layout was asked for them.
  EXPECT_EQ(steps[4], (Step{Step::Fill, {160, 120, 320, 240}, {}}));
  // Shrunk like the others (288 x 216) and centred on the middle cell.
  EXPECT_EQ(steps[5], (Step{Step::Panel, {176, 132, 288, 216}, {160, 120, 320, 240}}));
}

TEST(EffectModuleSegment, NoPanelsLeaveThePlainBackground) {
  // A gap of 100 shrinks panels to nothing, and layouts outside 0 to 6 have none, so the list is
  // empty in both cases.
  EXPECT_TRUE(EffectModuleSegment::Layout(1, 100, true, 640, 480).empty());
  EXPECT_TRUE(EffectModuleSegment::Layout(7, 10, true, 640, 480).empty());
  EXPECT_TRUE(EffectModuleSegment::Layout(-1, 10, true, 640, 480).empty());
  // The gap of 100 leaves only the background in the five-panel layout too.
  const auto five = EffectModuleSegment::Layout(4, 100, true, 640, 480);
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(five[0].kind, Step::Fill);
}

TEST(EffectModuleSegment, RenderShowsPanelsGapsAndShadows) {
  auto m = effectModule::Make<EffectModuleSegment>();
  m->ResetSettings(); // three panels, gap 10, white, shadows
  auto photo = Flat(64, 48, makePixel(200, 0, 0));
  PictureRef out = RunModule(*m, photo);
  ASSERT_EQ(out, photo);
  // Panels of 19 x 43 at y = 2; the gap between the first two is at x = 20..22.
  EXPECT_EQ(At(out, 10, 20), makePixel(200, 0, 0));
  EXPECT_EQ(At(out, 0, 0), makePixel(255, 255, 255));
  // The shadow darkens the white just below a panel.
  const Pixel32 below = At(out, 10, 46);
  // The panel ends at row 44, so row 46 lies outside it. Equal red and blue show a neutral shadow
  // on white and not the red of the photo.
  EXPECT_LT(red(below), 255);
  EXPECT_EQ(red(below), blue(below));
  // Without shadows the same place stays white.
  m->DropShadow = false;
  // Needs a fresh picture, since the first one now holds the rendered panels.
  auto plain = RunModule(*m, Flat(64, 48, makePixel(200, 0, 0)));
  EXPECT_EQ(At(plain, 10, 46), makePixel(255, 255, 255));
  EXPECT_EQ(At(plain, 21, 20), makePixel(255, 255, 255));
}

TEST(EffectModuleSegment, AFailedShadowLeavesThePhoto) {
  auto m = effectModule::Make<EffectModuleSegment>();
  m->ResetSettings();
  // Has to be a named variable: a temporary would be destroyed at the end of this line, before the
  // render that should miss the function.
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGContextSetShadow");
  auto photo = Flat(64, 48, makePixel(1, 2, 3));
  RunModule(*m, photo);
  // All 3072 pixels must be unchanged, so a render that can't draw its shadows may not leave the
  // white background or some of the panels behind.
  EXPECT_EQ(Count(photo, makePixel(1, 2, 3)), 64 * 48);
}
