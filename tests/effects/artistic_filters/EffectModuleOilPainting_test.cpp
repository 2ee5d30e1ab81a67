#include "effects/artistic_filters/EffectModuleOilPainting.h"

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleOilPainting> oil() {
  auto m = effectModule::Make<EffectModuleOilPainting>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

} // namespace

TEST(OilPaintingModule, TheSlidersMapToTheFiltersRanges) {
  auto m = oil();
  struct Case {
    int slider, brush, readBack;
  } brushes[] = {{0, 0, 0}, {19, 0, 0}, {20, 1, 20}, {50, 2, 40}, {99, 4, 80}, {100, 5, 100}};
  for (const Case& c : brushes) {
    m->ControlValue(0, c.slider);
    EXPECT_EQ(m->BrushSize, c.brush) << c.slider;
    EXPECT_EQ(m->ControlValue(0), Variant(c.readBack));
  }
  struct Smooth {
    int slider, smoothness;
  } smooth[] = {{0, 10}, {50, 132}, {100, 255}};
  for (const Smooth& c : smooth) {
    m->ControlValue(1, c.slider);
    EXPECT_EQ(m->Smoothness, c.smoothness) << c.slider;
  }
  EXPECT_NEAR(m->ControlValue(1).DoubleValue(), 100, 1e-9);
}

TEST(OilPaintingModule, PaintsTheSameWhateverTheScaleAndSkipsWhatTheFilterRefuses) {
  auto m = oil();
  m->ControlValue(0, 60);
  auto a = Grid(60, 40), b = Grid(60, 40);
  auto before = a->Clone();
  RunModule(*m, a, 1.0);
  RunModule(*m, b, 4.0);
  EXPECT_GT(Differences(*a, *before), 0);
  EXPECT_TRUE(SamePixels(*a, *b));
  struct Case {
    int w, h, brush, smoothness;
  } unchanged[] = {{60, 40, 0, 10}, {2000, 1, 1, 10}, {60, 40, 6, 10}, {60, 40, 1, 300}};
  for (const Case& c : unchanged) {
    auto stored = Dictionary::Create();
    stored->Value("BrushSize", c.brush);
    stored->Value("Smoothness", c.smoothness);
    m->Settings(stored);
    auto p = Grid(c.w, c.h);
    auto keep = p->Clone();
    RunModule(*m, p);
    EXPECT_TRUE(SamePixels(*p, *keep))
        << c.w << "x" << c.h << " " << c.brush << " " << c.smoothness;
  }
}
