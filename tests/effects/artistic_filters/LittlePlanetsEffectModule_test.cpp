#include "effects/artistic_filters/LittlePlanetsEffectModule.h"

#include "ArtisticFiltersTestSupport.h"

using namespace testpics;

namespace {

std::shared_ptr<LittlePlanetsEffectModule> planets() {
  auto m = effectModule::Make<LittlePlanetsEffectModule>();
  m->Enabled(true);
  return m;
}

} // namespace

TEST(LittlePlanetsModule, TheResultIsAnEighthNarrower) {
  auto m = planets();
  EXPECT_EQ(m->ID, LittlePlanetsEffectModule::kID);
  EXPECT_EQ(m->Name, "Little Planets");
  EXPECT_EQ(m->ControlCount(), 0);
  for (auto [w, h] : {std::pair{640, 480}, std::pair{100, 60}, std::pair{17, 41}}) {
    auto p = Grid(w, h);
    auto out = RunModule(*m, p, 2.0);
    EXPECT_NE(out, p);
    EXPECT_EQ(out->Width(), w - w / 8);
    EXPECT_EQ(out->Height(), h);
  }
}

TEST(LittlePlanetsModule, ChosenPixelsFollowTheMapping) {
  // 64 x 40: n = 8, m = 2; the sky is the top row's middle pixel (128, 0, 60).
  auto out = RunModule(*planets(), Grid(64, 40));
  const Pixel32 sky = makePixel(128, 0, 60);
  EXPECT_EQ(At(out, 0, 0), sky);
  EXPECT_EQ(At(out, 55, 39), sky);
  EXPECT_EQ(At(out, 27, 0), sky) << "beyond the rim";
  // (28, 20) lies 0.707 from the centre (27.5, 19.5) at 3/4 of a turn:
  // column 55 x 0.375 = 20.625 and row 1.4505, that is the photo's rows 38 and
  // 37 (the planet's centre is the photo's bottom): red 82.5, green 187.75, truncated.
  EXPECT_EQ(At(out, 28, 20), makePixel(82, 187, 60));
}

TEST(LittlePlanetsModule, TheSeamAndSkyFadesMeetTheirEnds) {
  // 640 x 480: the strip is 80 columns (its last grey 254), the band 24 rows.
  auto p = Flat(640, 480, makePixel(0, 0, 0));
  for (int y = 0; y < 480; ++y)
    for (int x = 560; x < 640; ++x)
      p->scanLine(y)[x] = makePixel(255, 255, 255);
  for (int x = 0; x < 640; ++x)
    p->scanLine(0)[x] = makePixel(0, 0, 200);
  auto out = RunModule(*planets(), p);
  ASSERT_EQ(out->Width(), 560);
  // Corners are the sky; inside the rim the band's sky fades out towards the centre.
  EXPECT_EQ(At(out, 0, 0), makePixel(0, 0, 200));
  EXPECT_EQ(At(out, 559, 479), makePixel(0, 0, 200));
  EXPECT_GE(blue(At(out, 279, 1)), 190);
  EXPECT_LT(blue(At(out, 279, 5)), blue(At(out, 279, 1)));
  EXPECT_GT(blue(At(out, 279, 5)), 100);
  EXPECT_EQ(blue(At(out, 279, 40)), 0);
  // Just clockwise of twelve o'clock the body's first columns hold the white
  // strip almost opaque; just counter-clockwise, its last columns are black.
  EXPECT_GT(red(At(out, 281, 150)), 200);
  EXPECT_LT(red(At(out, 278, 150)), 30);
}

TEST(LittlePlanetsModule, PicturesTooSmallForTheFadesPassUnchanged) {
  for (auto [w, h] : {std::pair{15, 100}, std::pair{100, 39}, std::pair{1, 1}}) {
    auto p = Grid(w, h);
    auto before = p->Clone();
    auto out = RunModule(*planets(), p);
    EXPECT_EQ(out, p) << w << " x " << h;
    EXPECT_TRUE(SamePixels(*p, *before));
  }
}
