#include "effects/artistic_filters/EffectModuleLineArt.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"

using namespace testpics;

TEST(LineArtModule, BlendsThePhotoWithItsBlurredNegativeInColourDodge) {
  auto m = effectModule::Make<EffectModuleLineArt>();
  m->ResetSettings();
  m->Enabled(true);
  EXPECT_EQ(m->ControlValue(3).IntegerValue(), 7) << "every row is the one slider";
  for (double scale : {1.0, 2.0, 0.5}) {
    auto p = Grid(30, 20);
    const int radius = static_cast<int>(scale * 7);
    auto expected = SharedZevevadOzevaru::Blend(
        p, SharedZevevadOzevaru::GaussianBlur(SharedZevevadOzevaru::Invert(p), radius), 6, 1.0f);
    EXPECT_EQ(RunModule(*m, p, scale), p) << "drawn into the given picture";
    EXPECT_TRUE(SamePixels(*p, *expected)) << scale;
  }
  // A uniform photo has no edges: it stays uniform.
  auto flat = Flat(16, 16, makePixel(90, 120, 30));
  RunModule(*m, flat);
  for (int y = 0; y < 16; ++y)
    EXPECT_EQ(At(flat, 3, y), At(flat, 12, 5));
}

TEST(LineArtModule, AStageNobodyResetsDrawsTheThinnestLines) {
  // Constructed and enabled only, as another module owns it.
  auto stage = effectModule::Make<EffectModuleLineArt>();
  stage->Enabled(true);
  EXPECT_EQ(stage->ControlValue(0).IntegerValue(), 0);
  EXPECT_EQ(stage->Control(0)->Caption, "Thickness");
  auto p = Grid(20, 20);
  auto expected = SharedZevevadOzevaru::Blend(
      p, SharedZevevadOzevaru::GaussianBlur(SharedZevevadOzevaru::Invert(p), 0), 6, 1.0f);
  ProcessorContainer c;
  c.picture = p;
  c.scale = 3;
  stage->Apply(c);
  EXPECT_EQ(c.picture, p);
  EXPECT_TRUE(SamePixels(*p, *expected));
}
