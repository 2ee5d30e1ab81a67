#include "effects/finishing/EffectModuleVignette.h"

#include <gtest/gtest.h>

#include "platform/imagekit/FadingRings.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<EffectModuleVignette> makeVignette() {
  auto m = effectModule::Make<EffectModuleVignette>();
  m->ResetSettings();
  return m;
}

int grey(const ImageKit::GreyMask& mask, int x, int y) {
  std::vector<uint8_t> buffer(static_cast<size_t>(mask.Width()));
  return mask.Row(y, buffer.data())[x];
}

} // namespace

TEST(EffectModuleVignette, IdentityRowsAndSettings) {
  auto m = makeVignette();
  EXPECT_EQ(m->ID, "0F62EDAB-27E1-55C8-F332-BDA8872B9C70");
  EXPECT_EQ(m->Name, "Vignette");
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Caption, "Color:");
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kColorWell);
  EXPECT_EQ(m->Control(1)->Caption, "Radius:");
  EXPECT_EQ(m->Control(1)->Type, EffectModuleControl::kSlider);
  EXPECT_FLOAT_EQ(m->Control(1)->DrawLine, 0.5f);
  // Reset: black, radius 0.5, the slider at 50.
  EXPECT_EQ(m->VignetteColor, Color(0, 0, 0));
  EXPECT_FLOAT_EQ(m->vignetteRadius, 0.5f);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 50);
  m->ControlValue(1, Variant(100));
  EXPECT_FLOAT_EQ(m->vignetteRadius, 1.0f);
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"VignetteColor", "vignetteRadius"}));
  EXPECT_EQ(m->Settings()->Value("vignetteRadius").Type(), Variant::TypeSingle);
  // Style data without the keys: black and the widest disc, not the reset's 0.5.
  m->VignetteColor = Color(9, 9, 9);
  m->vignetteRadius = 0.2f;
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->VignetteColor, Color(0, 0, 0));
  EXPECT_FLOAT_EQ(m->vignetteRadius, 1.0f);
  auto d = Dictionary::Create();
  d->Value("vignettecolor", Color(10, 20, 30));
  d->Value("VIGNETTERADIUS", 0.25f);
  m->Settings(d);
  EXPECT_EQ(m->VignetteColor, Color(10, 20, 30));
  EXPECT_FLOAT_EQ(m->vignetteRadius, 0.25f);
}

TEST(EffectModuleVignette, RingGeometry) {
  struct Case {
    int w, h;
    float radius;
    EffectModuleVignette::Rings want;
  } cases[] = {
      {600, 400, 0.5f, {300, 200, 150, 450}}, // landscape: measured on the width
      {400, 600, 0.5f, {200, 300, 150, 450}}, // portrait: on the height
      {500, 500, 1.0f, {250, 250, 250, 375}}, // square: on the height
      {601, 401, 0.0f, {300, 200, 0, 450}},   // E = trunc(0.75 x 601)
      {7, 3, 1.0f, {3, 1, 3, 5}},
  };
  for (const Case& c : cases) {
    const auto r = EffectModuleVignette::RingsFor(c.w, c.h, c.radius);
    EXPECT_EQ(r.cx, c.want.cx) << c.w << "x" << c.h;
    EXPECT_EQ(r.cy, c.want.cy) << c.w << "x" << c.h;
    EXPECT_EQ(r.inner, c.want.inner) << c.w << "x" << c.h;
    EXPECT_EQ(r.outer, c.want.outer) << c.w << "x" << c.h;
  }
}

TEST(EffectModuleVignette, GreyFallsFromTheDiscToTheOuterRing) {
  const auto mask = ImageKit::FadingRingsMask(600, 400, 300, 200, 150, 450);
  EXPECT_EQ(grey(mask, 300, 200), 255);
  EXPECT_EQ(grey(mask, 300 + 148, 200), 255); // inside the disc
  EXPECT_EQ(grey(mask, 599, 200), 127);       // distance 299.5: the ring of radius 300
  EXPECT_EQ(grey(mask, 0, 0), 76);            // corner, ring 360
  EXPECT_EQ(grey(mask, 599, 399), 76);
  // Each ring is one pixel wide and a step darker than the one inside it.
  EXPECT_EQ(grey(mask, 300 + 200, 200), static_cast<int>(255 - 0.85 * 51));
  EXPECT_EQ(grey(mask, 300 + 201, 200), static_cast<int>(255 - 0.85 * 52));
  // Every pixel on a ring has the same grey.
  EXPECT_EQ(grey(mask, 300, 200 + 199), grey(mask, 300 + 199, 200));
  // An odd size: the last row and column have no mirror about the centre.
  const auto odd = ImageKit::FadingRingsMask(601, 401, 300, 200, 150, 450);
  EXPECT_EQ(grey(odd, 0, 0), 76);
  EXPECT_EQ(grey(odd, 599, 399), 76);
  EXPECT_EQ(grey(odd, 600, 400), 74); // distance 361.25: ring 362
  EXPECT_EQ(grey(odd, 0, 200), 127);   // ring 300
  EXPECT_EQ(grey(odd, 600, 200), 126); // ring 301
}

TEST(EffectModuleVignette, EqualOrCrossedRadiiDivideByNothing) {
  struct Case {
    int inner, outer;
    int insideOuter, beyond;
  } cases[] = {{20, 20, 255, 0}, {30, 20, 255, 255}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const auto mask = ImageKit::FadingRingsMask(100, 100, 50, 50, c.inner, c.outer);
    EXPECT_EQ(grey(mask, 50 + 19, 50), c.insideOuter) << c.inner << " " << c.outer; // ring 20
    EXPECT_EQ(grey(mask, 50 + 25, 50), c.beyond) << c.inner << " " << c.outer;
  }
  // Through the module: a stored radius of 1.5 makes R equal E.
  auto m = makeVignette();
  m->vignetteRadius = 1.5f;
  auto p = RunModule(*m, Flat(40, 40, makePixel(255, 255, 255)));
  EXPECT_EQ(At(p, 20, 20), makePixel(255, 255, 255));
  EXPECT_EQ(At(p, 0, 0), makePixel(255, 255, 255)) << "R = E = 30 reaches past the corners";
}

TEST(EffectModuleVignette, DarkensThePhotoByTheMask) {
  auto m = makeVignette();
  auto p = RunModule(*m, Flat(600, 400, makePixel(255, 255, 255)));
  EXPECT_EQ(p->Width(), 600);
  EXPECT_EQ(p->Height(), 400);
  EXPECT_EQ(At(p, 300, 200), makePixel(255, 255, 255));
  EXPECT_NEAR(red(At(p, 599, 200)), 127, 1);
  EXPECT_NEAR(red(At(p, 0, 0)), 76, 1);
  // Another colour tints instead.
  m->ControlValue(0, Color(255, 0, 0));
  auto q = RunModule(*m, Flat(600, 400, makePixel(0, 0, 255)));
  EXPECT_EQ(At(q, 300, 200), makePixel(0, 0, 255));
  EXPECT_NEAR(red(At(q, 0, 0)), 255 - 76, 1);
  EXPECT_NEAR(blue(At(q, 0, 0)), 76, 1);
  // Radius 0: no clear disc, the colour grows from the centre.
  m->ControlValue(1, Variant(0));
  auto r = RunModule(*m, Flat(600, 400, makePixel(0, 0, 255)));
  EXPECT_NEAR(red(At(r, 300, 200)), 1, 1);
}

TEST(EffectModuleVignette, LayerIsRebuiltOnlyForAnotherSizeOrSettings) {
  auto m = makeVignette();
  RunModule(*m, Flat(60, 40, 0));
  const auto first = m->vignetteCache;
  ASSERT_TRUE(first);
  RunModule(*m, Flat(60, 40, 0));
  EXPECT_EQ(m->vignetteCache, first) << "same size, same settings: the kept layer";
  RunModule(*m, Flat(40, 60, 0));
  EXPECT_NE(m->vignetteCache, first);
  EXPECT_EQ(m->vignetteCache->Width(), 40);
  struct Change {
    const char* what;
    std::function<void(EffectModuleVignette&)> make;
  } changes[] = {
      {"colour row", [](EffectModuleVignette& v) { v.ControlValue(0, Color(1, 2, 3)); }},
      {"radius row", [](EffectModuleVignette& v) { v.ControlValue(1, Variant(30)); }},
      {"load", [](EffectModuleVignette& v) { v.Settings(v.Settings()); }},
      {"reset", [](EffectModuleVignette& v) { v.ResetSettings(); }},
  };
  for (const Change& c : changes) {
    RunModule(*m, Flat(40, 60, 0));
    ASSERT_TRUE(m->vignetteCache);
    c.make(*m);
    EXPECT_FALSE(m->vignetteCache) << c.what;
  }
}

TEST(EffectModuleVignette, TinyPictures) {
  auto m = makeVignette();
  for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 2}}) {
    m->vignetteRadius = 1.0f;
    auto p = RunModule(*m, Flat(w, h, makePixel(200, 200, 200)));
    EXPECT_EQ(p->Width(), w);
    EXPECT_EQ(p->Height(), h);
  }
}
