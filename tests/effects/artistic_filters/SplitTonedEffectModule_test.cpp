#include "effects/artistic_filters/SplitTonedEffectModule.h"

#include "ArtisticFiltersTestSupport.h"
#include "platform/imagekit/BlendEffect.h"

using namespace testpics;

namespace {

std::shared_ptr<SplitTonedEffectModule> toned() {
  auto m = effectModule::Make<SplitTonedEffectModule>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

// A column each of black, mid grey and white, and a red one.
PictureRef tones() {
  auto p = Picture::Create(4, 2);
  const Pixel32 c[] = {makePixel(0, 0, 0), makePixel(128, 128, 128), makePixel(255, 255, 255),
                       makePixel(200, 40, 40)};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      p->scanLine(y)[x] = c[x];
  return p;
}

} // namespace

TEST(SplitTonedModule, ShadowsTakeTheDarkerTintAndHighlightsTheLighter) {
  auto m = toned();
  EXPECT_EQ(m->Name, "Split Toned");
  EXPECT_EQ(m->ControlValue(0).ColorValue(), Color(0, 0, 0x80));
  EXPECT_EQ(m->ControlValue(1).ColorValue(), Color(0xFF, 0xED, 0xB9));
  auto p = tones();
  auto out = RunModule(*m, p);
  EXPECT_NE(out, p);
  EXPECT_EQ(At(out, 0, 0), makePixel(0, 0, 0));
  EXPECT_EQ(At(out, 2, 0), makePixel(255, 255, 255));
  // Mid grey: half the dark tint, half the light one, each at the grey's brightness.
  const Pixel32 grey = makePixel(128, 128, 128);
  const Pixel32 dark = ImageKit::BlendPixel(0xFF000080, grey, 15, 1);
  const Pixel32 light = ImageKit::BlendPixel(0xFFFFEDB9, grey, 15, 1);
  EXPECT_EQ(At(out, 1, 1), maskMixPixel(dark, light, 128));
  EXPECT_GT(blue(At(out, 1, 1)), red(At(out, 1, 1))) << "the navy shows in the middle tones";
}

TEST(SplitTonedModule, OneColourForBothGivesThePhotoInShadesOfIt) {
  auto m = toned();
  const Color sepia(112, 66, 20);
  m->ControlValue(0, sepia);
  m->ControlValue(1, sepia);
  auto out = RunModule(*m, tones());
  // The red's lightness (200 + 40) / 2 = 120 in the colour's hue.
  EXPECT_EQ(At(out, 3, 0), ImageKit::BlendPixel(sepia.ToPixel(), makePixel(120, 120, 120), 15, 1));
  EXPECT_TRUE(SamePixels(*out, *RunModule(*m, tones())));
}
