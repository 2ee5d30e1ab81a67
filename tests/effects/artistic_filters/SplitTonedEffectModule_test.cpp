#include "effects/artistic_filters/SplitTonedEffectModule.h"

#include <algorithm>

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

// Every pixel of a picture many rows high, toned over the cores, is the one
// pixel's own tone: its lightness in each colour, mixed by that lightness.
TEST(SplitTonedModule, EveryPixelOfALargePictureIsItsOwnTone) {
  auto m = toned();
  const Color darker(20, 90, 10), lighter(250, 200, 120);
  m->ControlValue(0, darker);
  m->ControlValue(1, lighter);
  auto p = Picture::Create(301, 97);
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x)
      p->scanLine(y)[x] = makePixel((x * 7 + y) % 256, (y * 5 + x / 3) % 256, (x * y) % 256);
  auto out = RunModule(*m, p);
  ASSERT_EQ(out->Width(), 301);
  ASSERT_EQ(out->Height(), 97);
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x) {
      const Pixel32 s = At(p, x, y);
      const int g = (std::max({red(s), green(s), blue(s)}) + std::min({red(s), green(s), blue(s)})) / 2;
      const Pixel32 grey = makePixel(g, g, g);
      const Pixel32 dark = ImageKit::BlendPixel(darker.ToPixel(), grey, 15, 1);
      const Pixel32 light = ImageKit::BlendPixel(lighter.ToPixel(), grey, 15, 1);
      ASSERT_EQ(At(out, x, y), maskMixPixel(dark, light, g)) << x << "," << y;
    }
}
