#include "effects/artistic_filters/SoftFocus.h"

#include "ArtisticFiltersTestSupport.h"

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
