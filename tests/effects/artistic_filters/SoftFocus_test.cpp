#include "effects/artistic_filters/SoftFocus.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "tests/effects/EffectTestSupport.h"

using namespace testpics;

TEST(SoftFocusModule, HasNoSettingsAndKeepsAUniformPhotoUniform) {
  auto m = effectModule::Make<SoftFocus>();
  EXPECT_EQ(m->ID, SoftFocus::kID);
  EXPECT_EQ(m->Name, "Soft Focus v4");
  EXPECT_EQ(m->ControlCount(), 0);
  m->Enabled(true);
  DictionaryRef d = m->Settings();
  ASSERT_EQ(d->Count(), 1);
  EXPECT_TRUE(d->Value("Enabled").BooleanValue());
  for (double scale : {1.0, 0.01}) {
    auto p = Flat(48, 32, makePixel(128, 128, 128));
    auto out = RunModule(*m, p, scale);
    EXPECT_NE(out, p);
    for (int y = 0; y < 32; y += 5)
      for (int x = 0; x < 48; x += 7)
        EXPECT_EQ(At(out, x, y), At(out, 0, 0));
  }
}

TEST(SoftFocusModule, SoftensEdgesAndKeepsTheSize) {
  auto m = effectModule::Make<SoftFocus>();
  m->Enabled(true);
  auto p = Flat(120, 80, makePixel(20, 20, 20));
  for (int y = 0; y < 80; ++y)
    for (int x = 60; x < 120; ++x)
      p->scanLine(y)[x] = makePixel(230, 230, 230);
  auto out = RunModule(*m, p);
  ASSERT_EQ(out->Width(), 120);
  ASSERT_EQ(out->Height(), 80);
  // Across the edge the light side glows into the dark one.
  EXPECT_GT(red(At(out, 55, 40)), red(At(out, 5, 40)));
  EXPECT_EQ(At(p, 55, 40), makePixel(20, 20, 20)) << "the stack picture itself is not painted";
}

// The result is the module's steps, each a kit operation, whatever order the
// module lets them go in: the blur's negative soft-lit over the photo, the
// blur screened over that, then the result multiplied with itself.
TEST(SoftFocusModule, TheResultIsTheStepsOfTheSoftFocus) {
  const PictureRef photo = effecttest::Grainy(89, 63);
  for (double scale : {1.0, 0.25}) {
    auto m = effectModule::Make<SoftFocus>();
    m->Enabled(true);
    const PictureRef out = effecttest::RunModule(*m, photo->Clone(), scale);
    const PictureRef blurred =
        SharedZevevadOzevaru::GaussianBlur(photo, static_cast<int>(scale * 60));
    BlendEffect e;
    e.BlendMode = 8;
    PictureRef want = e.Apply(photo, InvertEffect().Apply(blurred, nullptr), 1, {}, {}, {});
    e.BlendMode = 2;
    want = e.Apply(want, blurred, 1, {}, {}, {});
    e.BlendMode = 1;
    want = e.Apply(want, want, 1, {}, {}, {});
    EXPECT_EQ(ImageKit::PixelDigest(*out), ImageKit::PixelDigest(*want)) << scale;
  }
}
