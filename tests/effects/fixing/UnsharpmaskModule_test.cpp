#include "effects/fixing/UnsharpmaskModule.h"

#include <gtest/gtest.h>

#include "platform/coreimage/CIFilter.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

// A dark and a light half: an edge to sharpen.
PictureRef edge() {
  auto p = Flat(40, 8, makePixel(60, 60, 60));
  for (int y = 0; y < 8; ++y)
    for (int x = 20; x < 40; ++x)
      p->scanLine(y)[x] = makePixel(160, 160, 160);
  return p;
}

PictureRef run(int radius, int intensity, double scale) {
  auto m = effectModule::Make<UnsharpmaskModule>();
  m->radius = radius;
  m->intensity = intensity;
  return RunModule(*m, edge(), scale);
}

} // namespace

TEST(UnsharpmaskModule, SharpensTheEdgeAndNotWithAZeroSetting) {
  auto sharp = run(25, 50, 0.2);
  EXPECT_LT(red(At(sharp, 19, 4)), 60);
  EXPECT_GT(red(At(sharp, 20, 4)), 160);
  for (auto [radius, intensity] : {std::pair{0, 50}, {25, 0}}) {
    auto same = run(radius, intensity, 1.0);
    EXPECT_EQ(At(same, 19, 4), makePixel(60, 60, 60));
    EXPECT_EQ(At(same, 20, 4), makePixel(160, 160, 160));
  }
}

TEST(UnsharpmaskModule, TheRadiusFollowsTheScaleWithItsFraction) {
  auto f = CIFilter::FilterWithName("CIUnsharpMask");
  f->SetValue("inputImage", CIImage::FromPicture(edge()));
  f->SetValue("inputRadius", 2.5);
  f->SetValue("inputIntensity", 0.5);
  PictureRef direct = f->outputImage()->RenderPicture(0, 0, false);
  PictureRef module = run(25, 50, 0.1);
  for (int x = 14; x < 26; ++x)
    EXPECT_EQ(At(module, x, 4), At(direct, x, 4)) << x;
}

TEST(UnsharpmaskModule, NameIdAndRows) {
  auto m = effectModule::Make<UnsharpmaskModule>();
  EXPECT_EQ(m->Name, "Unsharp Mask");
  EXPECT_EQ(m->ID, "F5BE1EDF-85FA-4063-93CC-F249BC1A2E78");
  EXPECT_EQ(m->radius, 0);
  m->ResetSettings();
  EXPECT_EQ(m->radius, 25);
  EXPECT_EQ(m->intensity, 50);
  EXPECT_EQ(m->Control(0)->Caption, "Radius:");
  EXPECT_EQ(m->Control(1)->Caption, "Strength:");
  EXPECT_EQ(m->ControlValue(1).IntegerValue(), 50);
  EXPECT_TRUE(m->ControlValue(2).IsNull());
}
