#include "effects/fixing/EffectModuleShadowsHighlight.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

// A dark left half (50) and a light right half (220), 64 x 48.
PictureRef halves() {
  auto p = Flat(64, 48, makePixel(50, 50, 50));
  for (int y = 0; y < 48; ++y)
    for (int x = 32; x < 64; ++x)
      p->scanLine(y)[x] = makePixel(220, 220, 220);
  return p;
}

struct MethodCase {
  const char* name;
  int method, shadows, highlights;
  int dark, light; // the two halves afterwards, away from the edge
};

class ShadowsHighlightMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ShadowsHighlightMethods, ChangeOnlyTheirHalf) {
  const MethodCase& c = GetParam();
  auto m = effectModule::Make<EffectModuleShadowsHighlight>();
  m->ResetSettings();
  m->Method = c.method;
  m->Shadows = c.shadows;
  m->Highlights = c.highlights;
  PictureRef out = RunModule(*m, halves());
  EXPECT_EQ(out->Width(), 64);
  EXPECT_EQ(red(At(out, 4, 24)), c.dark) << c.name;
  EXPECT_EQ(red(At(out, 60, 24)), c.light) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Halves, ShadowsHighlightMethods,
    ::testing::Values(MethodCase{"blend, nothing", 1, 0, 0, 50, 220},
                      MethodCase{"copies, nothing", 0, 0, 0, 50, 220},
                      MethodCase{"blend, shadows screened", 1, 100, 0, 90, 220},
                      MethodCase{"blend, highlights multiplied", 1, 0, 100, 50, 190},
                      MethodCase{"copies, shadows lightened", 0, 100, 0, 255, 220},
                      MethodCase{"copies, highlights darkened", 0, 0, 100, 50, 0},
                      MethodCase{"a stored method 2 blends", 2, 100, 0, 90, 220}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EffectModuleShadowsHighlight, TheMethodKeyIsFourAndMissingMeansTheOldMethod) {
  auto m = effectModule::Make<EffectModuleShadowsHighlight>();
  EXPECT_EQ(m->ID, "2EF3FA3F-93B2-B20D-BFA7-3E5957A43F2C");
  EXPECT_EQ(m->Name, "Shadows & Highlights");
  m->ResetSettings();
  EXPECT_EQ(m->Method, 1);
  EXPECT_TRUE(m->ControlValue(0).BooleanValue());
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Method, 0);
  m->Method = 2;
  EXPECT_FALSE(m->ControlValue(0).BooleanValue()) << "the box shows off for 2";
  m->ControlValue(0, Variant(true));
  EXPECT_EQ(m->Method, 1);
  EXPECT_EQ(m->Control(0)->Caption, "New Method");
}

TEST(EffectModuleShadowsHighlight, ANegativeBlurBecomesZeroAtTheNextApply) {
  auto m = effectModule::Make<EffectModuleShadowsHighlight>();
  auto d = Dictionary::Create();
  d->Value("Blur", -5);
  m->Settings(d);
  EXPECT_EQ(m->Blur, -5);
  RunModule(*m, halves());
  EXPECT_EQ(m->Blur, 0);
  EXPECT_EQ(m->Settings()->Value("Blur").IntegerValue(), 0);
}

TEST(EffectModuleShadowsHighlight, TheBlurFollowsTheScaleWithTheFractionDropped) {
  auto half = effectModule::Make<EffectModuleShadowsHighlight>();
  auto whole = effectModule::Make<EffectModuleShadowsHighlight>();
  for (auto* m : {half.get(), whole.get()}) {
    m->ResetSettings();
    m->Shadows = 100;
  }
  half->Blur = 15;
  whole->Blur = 7;
  PictureRef a = RunModule(*half, halves(), 0.5), b = RunModule(*whole, halves(), 1.0);
  for (int x = 20; x < 44; ++x)
    EXPECT_EQ(At(a, x, 24), At(b, x, 24)) << x;
}

} // namespace
