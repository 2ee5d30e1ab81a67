#include "effects/color/EffectModuleBitDepth.h"

#include <gtest/gtest.h>

#include "ColorTestSupport.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/imagekit/ColorDepthReduction.h"

using namespace colortest;

namespace {
struct MenuAnswer {
  explicit MenuAnswer(int choice) {
    SetMenuPresenterFakeForTesting(
        [choice](MenuItem& m, int, int) { return choice < 0 ? nullptr : m.Item(choice); });
  }
  ~MenuAnswer() { SetMenuPresenterFakeForTesting(nullptr); }
};
} // namespace

TEST(EffectModuleBitDepth, RowsAndResetState) {
  auto m = effectModule::Make<EffectModuleBitDepth>();
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kPopupMenu);
  EXPECT_EQ(m->Control(0)->Caption, "Bit Depth:");
  ASSERT_EQ(m->Control(0)->Menu->Count(), 4);
  EXPECT_EQ(m->Control(0)->Menu->Item(3)->Text, "8-Bit - 256 Colors");
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  EXPECT_EQ(m->Control(1)->DrawLine, 0.5f);
  m->ResetSettings();
  EXPECT_EQ(m->Depth, 0);
  EXPECT_EQ(m->Threshold, 0.5f);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 51.25);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "1-Bit - 2 Colors");
}

TEST(EffectModuleBitDepth, ThresholdSliderMapsAndOneSkipsTheCurve) {
  auto m = effectModule::Make<EffectModuleBitDepth>();
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->Depth, 0);
  EXPECT_EQ(m->Threshold, 1.0f); // the load default skips the curve
  m->ControlValue(1, Variant(52));
  EXPECT_NEAR(m->Threshold, 0.8f, 1e-6);
  m->ControlValue(1, Variant(53));
  EXPECT_NEAR(m->Threshold, 1.2f, 1e-6);
  m->ControlValue(1, Variant(100));
  EXPECT_EQ(m->Threshold, 20.0f);
  auto up = SharedZevevadOzevaru::ExposureMap(20);
  EXPECT_EQ(up[64], 255);
  EXPECT_LT(up[63], 255);
  auto down = SharedZevevadOzevaru::ExposureMap(-20);
  EXPECT_EQ(down[155], 0);
  EXPECT_GT(down[156], 0);

  // At 24 bits only the curve shows: 1.0 leaves the pixel, 0.8 brightens it.
  m->Depth = 5;
  m->Threshold = 1.0f;
  auto p = Row({makePixel(100, 100, 100)});
  RunModule(*m, p);
  EXPECT_EQ(At(p, 0), makePixel(100, 100, 100));
  m->Threshold = 0.8f;
  RunModule(*m, p);
  EXPECT_GT(red(At(p, 0)), 100);
}

TEST(EffectModuleBitDepth, DepthsReduceTheColours) {
  struct Case {
    int32_t depth;
    Pixel32 in, out;
  } cases[] = {
      {0, makePixel(200, 190, 180), makePixel(255, 255, 255)},
      {0, makePixel(50, 60, 70), makePixel(0, 0, 0)},
      {1, makePixel(90, 80, 85), makePixel(85, 85, 85)},
      {2, makePixel(250, 5, 5), makePixel(221, 8, 6)},
      {3, makePixel(255, 0, 0), makePixel(255, 0, 0)},
      {3, makePixel(100, 100, 100), makePixel(102, 102, 102)},
      {4, makePixel(0x12, 0x34, 0xFF), makePixel(0x10, 0x31, 0xFF)},
      {5, makePixel(1, 2, 3), makePixel(1, 2, 3)},
      {6, makePixel(1, 2, 3), makePixel(1, 2, 3)},
  };
  auto m = effectModule::Make<EffectModuleBitDepth>();
  m->Threshold = 1.0f;
  for (const Case& c : cases) {
    m->Depth = c.depth;
    auto p = Row({c.in});
    RunModule(*m, p);
    EXPECT_EQ(At(p, 0), c.out) << c.depth;
  }
  EXPECT_EQ(ImageKit::DepthPalette(8).size(), 256u);
  EXPECT_EQ(ImageKit::DepthPalette(4).size(), 16u);
}

TEST(EffectModuleBitDepth, ADepthOutsideTheTableTakesTheResetValue) {
  auto m = effectModule::Make<EffectModuleBitDepth>();
  for (int32_t bad : {7, -1, 1000}) {
    auto d = Dictionary::Create();
    d->Value("Depth", bad);
    m->Settings(d);
    EXPECT_EQ(m->Depth, 0) << bad;
  }
  auto stored = Dictionary::Create();
  stored->Value("Depth", 6);
  stored->Value("Threshold", 2.5f);
  m->Settings(stored);
  EXPECT_EQ(m->Depth, 6);
  EXPECT_EQ(m->ControlValue(0).StringValue(), ""); // no item for 32 bits
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Depth", "Threshold"}));
  auto other = effectModule::Make<EffectModuleBitDepth>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->Depth, 6);
  EXPECT_EQ(other->Threshold, 2.5f);
}

TEST(EffectModuleBitDepth, LoadChangesTheTextNotTheCheckMark) {
  auto m = effectModule::Make<EffectModuleBitDepth>();
  m->ResetSettings();
  auto d = Dictionary::Create();
  d->Value("Depth", 2);
  m->Settings(d);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "4-Bit - 16 Colors");
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  {
    MenuAnswer pick(3);
    m->fireShowMenu(0, 0, 0);
  }
  EXPECT_EQ(m->Depth, 3);
  EXPECT_TRUE(m->Control(0)->Menu->Item(3)->Checked);
  {
    MenuAnswer dismiss(-1);
    m->fireShowMenu(0, 0, 0);
  }
  EXPECT_EQ(m->Depth, 3); // a dismissed menu keeps the depth
  m->ResetSettings();
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  EXPECT_FALSE(m->Control(0)->Menu->Item(3)->Checked);
}
