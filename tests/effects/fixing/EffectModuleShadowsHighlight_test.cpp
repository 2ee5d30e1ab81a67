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

// The mask's grey is a smooth step of the tone: 26 for the dark half, 242
// for the light one, so that each amount works mostly on its own half.
TEST_P(ShadowsHighlightMethods, EachAmountWorksMostlyOnItsHalf) {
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
    // Screened fully 50 gives 90 and multiplied fully 220 gives 190; lightened
    // fully anything gives 255, darkened fully 0.
    ::testing::Values(MethodCase{"blend, nothing", 1, 0, 0, 50, 220},
                      MethodCase{"copies, nothing", 0, 0, 0, 50, 220},
                      MethodCase{"blend, shadows screened", 1, 100, 0, 86, 222},
                      MethodCase{"blend, highlights multiplied", 1, 0, 100, 46, 191},
                      MethodCase{"copies, shadows lightened", 0, 100, 0, 234, 222},
                      MethodCase{"copies, highlights darkened", 0, 0, 100, 45, 11},
                      MethodCase{"a stored method 2 blends", 2, 100, 0, 86, 222}),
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

// A black-to-white ramp stays in order through either method at the
// amounts a style sets: no tone comes out darker than a darker one (the
// black-and-white mask made a tone just above mid-grey darker than one just
// below it, by as much as the two amounts together).
TEST(EffectModuleShadowsHighlight, ARampStaysInOrderThroughEitherMethod) {
  auto ramp = Flat(256, 8, makePixel(0, 0, 0));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 256; ++x)
      ramp->scanLine(y)[x] = makePixel(x, x, x);
  const struct {
    int shadows, highlights;
  } amounts[] = {{30, 10}, {55, 15}, {25, 25}, {0, 40}, {40, 0}};
  for (int method : {0, 1})
    for (const auto& a : amounts) {
      SCOPED_TRACE("method " + std::to_string(method) + ", " + std::to_string(a.shadows) + "/" +
                   std::to_string(a.highlights));
      auto m = effectModule::Make<EffectModuleShadowsHighlight>();
      m->ResetSettings();
      m->Method = method;
      m->Shadows = a.shadows;
      m->Highlights = a.highlights;
      const PictureRef out = RunModule(*m, ramp);
      int brightest = 0, worst = 0, at = -1;
      for (int x = 0; x < 256; ++x) {
        const int v = red(At(out, x, 4));
        brightest = std::max(brightest, v);
        if (brightest - v > worst) {
          worst = brightest - v;
          at = x;
        }
      }
      EXPECT_LE(worst, 1) << "tone " << at << " comes out darker";
      EXPECT_GT(red(At(out, 255, 4)), red(At(out, 0, 4)));
    }
}

} // namespace
