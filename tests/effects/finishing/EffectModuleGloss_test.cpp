#include "effects/finishing/EffectModuleGloss.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<EffectModuleGloss> makeGloss() {
  auto m = effectModule::Make<EffectModuleGloss>();
  m->ResetSettings();
  return m;
}

} // namespace

TEST(EffectModuleGloss, IdentityRowsAndSettings) {
  auto m = effectModule::Make<EffectModuleGloss>();
  EXPECT_EQ(m->Power, 0) << "made without a reset";
  m->ResetSettings();
  EXPECT_EQ(m->ID, "17629B63-4AC7-83B3-B805-B7D5CE5360B0");
  EXPECT_EQ(m->Name, "Gloss");
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Caption, "Kind:");
  const MenuItemRef kinds = m->Control(0)->Menu;
  ASSERT_EQ(kinds->Count(), 2);
  EXPECT_EQ(kinds->Item(0)->Text, "Traditional");
  EXPECT_EQ(kinds->Item(1)->Text, "iPhone");
  EXPECT_TRUE(kinds->Item(0)->Checked);
  EXPECT_FALSE(kinds->Item(1)->Checked);
  EXPECT_EQ(m->Control(1)->Caption, "Strength:");
  EXPECT_EQ(m->Power, 25);
  EXPECT_EQ(m->Type, 0);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 62.5);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Traditional");
  struct Slider {
    int position, power;
    double shown;
  } sliders[] = {{100, 40, 100}, {33, 13, 32.5}, {0, 0, 0}, {99, 39, 97.5}};
  for (const Slider& s : sliders) {
    m->ControlValue(1, Variant(s.position));
    EXPECT_EQ(m->Power, s.power) << s.position;
    EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), s.shown) << s.position;
  }
  m->ControlValue(0, Variant(1));
  EXPECT_EQ(m->Type, 1);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "iPhone");
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Power", "Type"}));
  auto other = makeGloss();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Power, 39);
  EXPECT_EQ(other->Type, 1);
  other->Settings(Dictionary::Create());
  EXPECT_EQ(other->Power, 25);
  EXPECT_EQ(other->Type, 0);
}

TEST(EffectModuleGloss, Figures) {
  const double w = 200, h = 100;
  const QPainterPath iphone = EffectModuleGloss::Figure(1, w, h)->Outline();
  // The band's lower edge dips lowest in the middle, at 0.4575 of the height.
  EXPECT_NEAR(iphone.boundingRect().bottom(), 0.4575 * h, 0.01);
  EXPECT_TRUE(iphone.contains(QPointF(w / 2, 0.45 * h)));
  EXPECT_FALSE(iphone.contains(QPointF(w / 2, 0.46 * h)));
  EXPECT_TRUE(iphone.contains(QPointF(2, 0.32 * h)));
  EXPECT_FALSE(iphone.contains(QPointF(2, 0.40 * h)));
  const QPainterPath sweep = EffectModuleGloss::Figure(0, w, h)->Outline();
  // From beyond the right edge along the top, down the curve to the left edge.
  EXPECT_NEAR(sweep.boundingRect().right(), 1.1 * w, 1e-3);
  EXPECT_NEAR(sweep.boundingRect().bottom(), h, 1e-3);
  EXPECT_TRUE(sweep.contains(QPointF(5, 5)));
  EXPECT_TRUE(sweep.contains(QPointF(1, 0.85 * h)));
  EXPECT_FALSE(sweep.contains(QPointF(1, 0.95 * h))) << "below the curve's end only the edge";
  EXPECT_FALSE(sweep.contains(QPointF(0.9 * w, 0.9 * h)));
  EXPECT_EQ(EffectModuleGloss::Figure(2, w, h), nullptr);
  EXPECT_EQ(EffectModuleGloss::Figure(-1, w, h), nullptr);
}

TEST(EffectModuleGloss, LaysWhiteAtThePowerOverThePhoto) {
  auto m = makeGloss();
  m->Type = 1;
  m->Power = 40;
  auto p = RunModule(*m, Flat(200, 100, makePixel(0, 0, 0)));
  EXPECT_NEAR(red(At(p, 100, 10)), 102, 1); // 40 percent white
  EXPECT_EQ(At(p, 100, 60), makePixel(0, 0, 0));
  m->Type = 0;
  m->Power = 25;
  auto q = RunModule(*m, Flat(200, 100, makePixel(0, 0, 0)));
  EXPECT_NEAR(red(At(q, 5, 5)), 64, 1);
  EXPECT_EQ(At(q, 190, 90), makePixel(0, 0, 0));
  struct Quiet {
    int type, power;
  } quiet[] = {{1, 0}, {5, 40}, {-1, 40}};
  for (const Quiet& c : quiet) {
    m->Type = c.type;
    m->Power = c.power;
    auto r = RunModule(*m, Flat(50, 50, makePixel(10, 20, 30)));
    for (int y = 0; y < 50; y += 7)
      for (int x = 0; x < 50; x += 7)
        ASSERT_EQ(At(r, x, y), makePixel(10, 20, 30)) << c.type << " " << c.power;
  }
}
