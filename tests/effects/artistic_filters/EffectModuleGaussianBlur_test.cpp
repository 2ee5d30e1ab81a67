#include "effects/artistic_filters/EffectModuleGaussianBlur.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"

using namespace testpics;

namespace {

// Black with one white column in the middle: blurring spreads it.
PictureRef stripe(int w, int h) {
  auto p = Flat(w, h, makePixel(0, 0, 0));
  for (int y = 0; y < h; ++y)
    p->scanLine(y)[w / 2] = makePixel(255, 255, 255);
  return p;
}

std::shared_ptr<EffectModuleGaussianBlur> blur() {
  auto m = effectModule::Make<EffectModuleGaussianBlur>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

} // namespace

TEST(GaussianBlurModule, WithoutTheFocalPointTheBlurredCopyReplacesThePictureAtTheScaledRadius) {
  auto m = blur();
  EXPECT_EQ(m->ID, EffectModuleGaussianBlur::kID);
  EXPECT_EQ(m->Name, "Blur");
  struct Case {
    int radius;
    double scale;
    int expectedRadius;
  } cases[] = {{5, 1.0, 5}, {5, 2.5, 12}, {0, 1.0, 0}, {10, 0.05, 0}};
  for (const Case& c : cases) {
    m->ControlValue(0, c.radius);
    auto p = stripe(40, 20);
    auto out = RunModule(*m, p, c.scale);
    EXPECT_NE(out, p);
    auto expected = SharedZevevadOzevaru::GaussianBlur(p, c.expectedRadius);
    EXPECT_TRUE(SamePixels(*out, *expected)) << c.radius << " at " << c.scale;
  }
}

TEST(GaussianBlurModule, TheFocalDiscStaysSharpAndFadesIntoTheBlurInPlace) {
  auto m = blur();
  m->ControlValue(0, 20);
  m->ControlValue(2, 10); // the diameter switches the focal point on
  EXPECT_TRUE(m->ControlValue(1).BooleanValue());
  EXPECT_DOUBLE_EQ(m->ControlValue(2).DoubleValue(), 0.1f * 100.0);
  auto p = stripe(200, 100);
  auto sharp = p->Clone();
  auto blurred = SharedZevevadOzevaru::GaussianBlur(p, 20);
  EXPECT_EQ(RunModule(*m, p), p); // drawn in place
  // d = 20: the disc spans 90..110 round (100, 50); the feather reaches 20 further.
  EXPECT_EQ(At(p, 100, 50), At(sharp, 100, 50));
  EXPECT_EQ(At(p, 100, 42), At(sharp, 100, 42));
  EXPECT_EQ(At(p, 100, 5), At(blurred, 100, 5)) << "beyond the feather";
  EXPECT_EQ(At(p, 100, 95), At(blurred, 100, 95));
  // Halfway through the feather: the pixel's centre lies on ring 11, grey 114.
  const int mid = red(At(p, 100, 70));
  EXPECT_NEAR(mid, (255 * 114 + red(At(blurred, 100, 70)) * 141) / 255, 1);
}

TEST(GaussianBlurModule, TheMaskIsKeptForOneSizeAndMeasuredByTheWidth) {
  auto m = blur();
  m->ControlValue(1, true);
  RunModule(*m, stripe(60, 120));
  PictureRef mask = m->filterMask;
  ASSERT_TRUE(mask);
  // Portrait: the disc is 0.4 x 60 = 24 across, round, centred at (30, 60).
  EXPECT_EQ(red(At(mask, 30, 60)), 255);
  EXPECT_EQ(red(At(mask, 30, 60 - 11)), 255);
  EXPECT_LT(red(At(mask, 30, 60 - 24)), 255);
  EXPECT_EQ(red(At(mask, 30, 5)), 0);
  RunModule(*m, stripe(60, 120));
  EXPECT_EQ(m->filterMask, mask) << "kept for the same size";
  RunModule(*m, stripe(60, 100));
  EXPECT_NE(m->filterMask, mask);
  m->ControlValue(2, 0); // no disc: all black
  RunModule(*m, stripe(60, 100));
  EXPECT_EQ(red(At(m->filterMask, 30, 50)), 0);
}

TEST(GaussianBlurModule, PressAndDragPlaceTheCentreAndTheOutlineShowsIt) {
  auto m = blur();
  m->ControlValue(1, true);
  RunModule(*m, stripe(100, 100));
  bool live = false;
  EXPECT_TRUE(m->MouseDown(0.0f, 0.0f, live));
  EXPECT_FALSE(live) << "the preview only repaints while dragging";
  EXPECT_FALSE(m->filterMask);
  m->MouseDrag(0.25f, 0.75f);
  EXPECT_FLOAT_EQ(m->focalXOffset, 0.25f);
  EXPECT_FLOAT_EQ(m->focalYOffset, 0.75f);
  // The outline of the 40-pixel disc round (25, 75), drawn even when disabled.
  m->Enabled(false);
  auto shown = Flat(100, 100, makePixel(0, 0, 0));
  m->firePostProcess(shown, 1);
  shown->image();
  EXPECT_EQ(At(shown, 25, 75), makePixel(0, 0, 0));
  int white = 0;
  for (int x = 0; x < 100; ++x)
    white += red(At(shown, x, 75)) > 128;
  EXPECT_EQ(white, 2) << "left and right of the circle on its centre row";
  m->ControlValue(1, false);
  auto none = Flat(100, 100, makePixel(0, 0, 0));
  m->firePostProcess(none, 1);
  EXPECT_EQ(At(none, 5, 75), makePixel(0, 0, 0));
}
