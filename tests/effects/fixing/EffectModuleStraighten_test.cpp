#include "effects/fixing/EffectModuleStraighten.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

// Red above the middle line, blue below.
PictureRef horizon(int w, int h, int depth = 32) {
  auto p = Picture::Create(w, h, depth);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = y < h / 2 ? makePixel(255, 0, 0) : makePixel(0, 0, 255);
  return p;
}

PictureRef run(int angle, const PictureRef& p) {
  auto m = effectModule::Make<EffectModuleStraighten>();
  m->ResetSettings();
  m->Angle = angle;
  return RunModule(*m, p);
}

} // namespace

TEST(EffectModuleStraighten, NoAngleLeavesThePictureUntouched) {
  auto p = horizon(30, 20);
  QImage shared = p->image();
  EXPECT_EQ(run(0, p), p);
  EXPECT_EQ(p->image().constBits(), shared.constBits());
}

TEST(EffectModuleStraighten, PositiveTurnsClockwiseAndTheSizeStays) {
  for (int depth : {32, 24}) {
    auto cw = run(10, horizon(200, 100, depth));
    EXPECT_EQ(cw->Width(), 200);
    EXPECT_EQ(cw->Height(), 100);
    // The horizon's right end goes down: right of centre, just below the line, is red.
    EXPECT_EQ(At(cw, 180, 56), makePixel(255, 0, 0)) << depth;
    EXPECT_EQ(At(cw, 20, 44), makePixel(0, 0, 255)) << depth;
    auto ccw = run(-10, horizon(200, 100, depth));
    EXPECT_EQ(At(ccw, 180, 56), makePixel(0, 0, 255)) << depth;
    EXPECT_EQ(At(ccw, 20, 44), makePixel(255, 0, 0)) << depth;
  }
}

TEST(EffectModuleStraighten, TheSimpleZoomHidesTheCornersOfASquareButNotOfALandscape) {
  auto square = run(10, Flat(200, 200, makePixel(10, 20, 30)));
  auto landscape = run(10, Flat(300, 200, makePixel(10, 20, 30)));
  EXPECT_EQ(At(square, 0, 0), makePixel(10, 20, 30));
  EXPECT_EQ(At(square, 199, 199), makePixel(10, 20, 30));
  EXPECT_GT(red(At(landscape, 299, 0)), 100) << "a white sliver stays in the corner";
}

TEST(EffectModuleStraighten, SavesAngleAndReadsEitherCase) {
  auto m = effectModule::Make<EffectModuleStraighten>();
  m->Angle = -7;
  auto d = m->Settings();
  ASSERT_EQ(d->Count(), 1);
  EXPECT_EQ(d->Key(0).StringValue(), "Angle");
  for (const char* key : {"Angle", "angle"}) {
    auto loaded = Dictionary::Create();
    loaded->Value(key, 12);
    auto n = effectModule::Make<EffectModuleStraighten>();
    n->Settings(loaded);
    EXPECT_EQ(n->Angle, 12) << key;
  }
}

TEST(EffectModuleStraighten, TheSliderIsOneDegreeAStepFromAnyRow) {
  auto m = effectModule::Make<EffectModuleStraighten>();
  m->ControlValue(3, Variant(60));
  EXPECT_EQ(m->Angle, 10);
  EXPECT_EQ(m->ControlValue(0).Type(), Variant::TypeInteger);
  EXPECT_EQ(m->ControlValue(0).IntegerValue(), 60);
  EXPECT_EQ(m->ControlValue(7).IntegerValue(), 60) << "any row reads the slider";
  EXPECT_EQ(m->Control(0)->Caption, "Angle:");
  EXPECT_FLOAT_EQ(m->Control(0)->DrawLine, 0.5f);
}

TEST(EffectModuleStraighten, TheGuideGridCutsFiveByFive) {
  auto m = effectModule::Make<EffectModuleStraighten>();
  PictureRef p = Flat(100, 50, makePixel(255, 255, 255));
  m->firePostProcess(p, 1.0);
  for (int x : {20, 40, 60, 80})
    EXPECT_EQ(At(p, x, 3), makePixel(0, 0, 0)) << x;
  for (int y : {10, 20, 30, 40})
    EXPECT_EQ(At(p, 3, y), makePixel(0, 0, 0)) << y;
  EXPECT_EQ(At(p, 30, 15), makePixel(255, 255, 255));
  PictureRef narrow = Flat(4, 4, makePixel(255, 255, 255));
  m->firePostProcess(narrow, 1.0);
  EXPECT_EQ(At(narrow, 0, 2), makePixel(0, 0, 0)) << "all four vertical lines on the left edge";
}
