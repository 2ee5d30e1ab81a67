#include "effects/artistic_filters/EffectModulePopArt.h"

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModulePopArt> popArt() {
  auto m = effectModule::Make<EffectModulePopArt>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

} // namespace

TEST(PopArtModule, AFlatPhotoGivesFourFlatPanelsOfItsToneInEachPalette) {
  struct Case {
    int grey, slider;
    Pixel32 topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      // The reset 0.5 lifts 100 to 104: a middle tone.
      {100, 51, 0xFF29D9D3, 0xFFFF1E1E, 0xFFFF8A00, 0xFF23D700},
      {40, 51, 0xFF37302D, 0xFF12520A, 0xFF113859, 0xFF712D15},
      {220, 51, 0xFFCFC10C, 0xFFEEF20E, 0xFF9BFF62, 0xFFFF52F6},
      // Threshold 20 makes nearly everything light; -20 nearly everything dark.
      {40, 100, 0xFFCFC10C, 0xFFEEF20E, 0xFF9BFF62, 0xFFFF52F6},
      {180, 0, 0xFF37302D, 0xFF12520A, 0xFF113859, 0xFF712D15},
  };
  for (const Case& c : cases) {
    auto m = popArt();
    m->ControlValue(0, c.slider);
    auto p = Flat(40, 30, makePixel(c.grey, c.grey, c.grey));
    EXPECT_EQ(RunModule(*m, p, 3.0), p) << "drawn in place";
    EXPECT_EQ(At(p, 5, 5), c.topLeft) << c.grey;
    EXPECT_EQ(At(p, 25, 5), c.topRight) << c.grey;
    EXPECT_EQ(At(p, 5, 20), c.bottomLeft) << c.grey;
    EXPECT_EQ(At(p, 39, 29), c.bottomRight) << c.grey;
  }
}

TEST(PopArtModule, EdgesBecomeDarkSketchLinesInEveryPanel) {
  auto p = Flat(80, 60, makePixel(230, 230, 230));
  for (int y = 0; y < 60; ++y)
    for (int x = 40; x < 80; ++x)
      p->scanLine(y)[x] = makePixel(20, 20, 20);
  RunModule(*popArt(), p);
  // The half-size photo's edge at column 20 of each panel: darker than the flat sides.
  EXPECT_LT(red(At(p, 20, 10)), red(At(p, 5, 10)));
  EXPECT_LT(red(At(p, 60, 40)), red(At(p, 45, 40)));
}

TEST(PopArtModule, TheSliderSpansMinusToPlusTwentyAndTinyPicturesStay) {
  auto m = popArt();
  EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 51.25);
  EXPECT_DOUBLE_EQ(m->ControlValue(9).DoubleValue(), 51.25) << "any row";
  m->ControlValue(0, 0);
  EXPECT_FLOAT_EQ(m->Threshold, -20);
  m->ControlValue(0, 100);
  EXPECT_FLOAT_EQ(m->Threshold, 20);
  for (auto [w, h] : {std::pair{1, 9}, std::pair{9, 1}}) {
    auto p = Grid(w, h);
    auto before = p->Clone();
    RunModule(*m, p);
    EXPECT_TRUE(SamePixels(*p, *before));
  }
}
