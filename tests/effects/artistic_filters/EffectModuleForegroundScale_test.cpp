#include "effects/artistic_filters/EffectModuleForegroundScale.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/plumoraProcessorLite.h"

using namespace testpics;

namespace {

class ForegroundScaleTest : public ::testing::Test {
protected:
  void SetUp() override {
    m = effectModule::Make<EffectModuleForegroundScale>();
    m->myProcessor = &processor;
    m->ResetSettings();
    m->Enabled(true);
  }
  plumoraProcessorLite processor;
  std::shared_ptr<EffectModuleForegroundScale> m;
};

} // namespace

TEST_F(ForegroundScaleTest, ShrinkingPlacesTheLayerAndLeavesThePicture) {
  struct Case {
    int slider;
    float x, y;
    int left, top, w, h;
  } cases[] = {
      {25, 0.5f, 0.5f, 160, 120, 320, 240},
      {0, 0.5f, 0.5f, 288, 216, 64, 48},
      {35, 0.5f, 0.5f, 96, 72, 447, 335}, // 0.7 as a Single lies just below 0.7
      {25, 1.5f, 0.5f, 800, 120, 320, 240},
  };
  for (const Case& c : cases) {
    m->ControlValue(0, c.slider);
    m->Settings([&] {
      auto d = m->Settings();
      d->Value("xOffSet", c.x);
      d->Value("yOffset", c.y);
      return d;
    }());
    auto p = Grid(640, 480);
    auto before = p->Clone();
    EXPECT_EQ(RunModule(*m, p), p);
    EXPECT_TRUE(SamePixels(*p, *before));
    ASSERT_TRUE(processor.foregroundScaleTopleft);
    ASSERT_TRUE(processor.foregroundScaleSize);
    EXPECT_EQ(processor.foregroundScaleTopleft->x, c.left) << c.slider;
    EXPECT_EQ(processor.foregroundScaleTopleft->y, c.top) << c.slider;
    EXPECT_EQ(processor.foregroundScaleSize->x, c.w) << c.slider;
    EXPECT_EQ(processor.foregroundScaleSize->y, c.h) << c.slider;
    if (c.slider == 35) {
      EXPECT_DOUBLE_EQ(m->ControlValue(0).DoubleValue(), 34.99999940395355);
    }
  }
}

TEST_F(ForegroundScaleTest, ScaleOneResetAndDisablingClearThePlacement) {
  auto shrink = [&] {
    m->ControlValue(0, 25);
    RunModule(*m, Grid(64, 48));
    ASSERT_TRUE(processor.foregroundScaleSize);
  };
  shrink();
  m->ControlValue(0, 50);
  auto p = Grid(64, 48);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_FALSE(processor.foregroundScaleSize);
  EXPECT_FALSE(processor.foregroundScaleTopleft);
  EXPECT_TRUE(SamePixels(*p, *before));
  shrink();
  m->ResetSettings();
  EXPECT_FALSE(processor.foregroundScaleSize);
  shrink();
  m->Enabled(false);
  EXPECT_FALSE(processor.foregroundScaleSize);
  EXPECT_FALSE(processor.foregroundScaleTopleft);
  shrink();
  m->Enabled(true); // enabling places nothing until the next render
  EXPECT_TRUE(processor.foregroundScaleSize);
}

TEST_F(ForegroundScaleTest, EnlargingZoomsIntoTheMirroredPartInPlace) {
  m->ControlValue(0, 100);
  EXPECT_FLOAT_EQ(m->Scale, 2.0f);
  auto p = Grid(64, 48);
  RunModule(*m, p);
  EXPECT_FALSE(processor.foregroundScaleSize);
  // The part (16, 12, 32, 24) now fills the picture: its middle stays in the middle.
  EXPECT_NEAR(red(At(p, 32, 24)), 4 * 32, 6);
  EXPECT_NEAR(red(At(p, 1, 1)), 4 * 16, 6);
  EXPECT_NEAR(green(At(p, 1, 1)), 5 * 12, 6);
  // Too small to zoom: the picture stays.
  auto tiny = Grid(1, 1);
  auto before = tiny->Clone();
  RunModule(*m, tiny);
  EXPECT_TRUE(SamePixels(*tiny, *before));
}

TEST_F(ForegroundScaleTest, TheSliderHasAFloorAndDraggingMovesTheLayerByThePointer) {
  m->ControlValue(0, 3);
  EXPECT_FLOAT_EQ(m->Scale, 0.1f);
  bool live = false;
  EXPECT_TRUE(m->MouseDown(0.2f, 0.3f, live));
  EXPECT_TRUE(live);
  EXPECT_TRUE(m->Updating);
  m->MouseDrag(0.45f, 0.3f);
  m->MouseDrag(0.95f, 0.1f);
  m->MouseUp(0.5f, 0.5f);
  EXPECT_FALSE(m->Updating);
  EXPECT_FLOAT_EQ(m->xOffSet, 1.25f); // unbounded
  EXPECT_FLOAT_EQ(m->yOffset, 0.3f);
}

TEST_F(ForegroundScaleTest, CursorsFollowTheRequestCode) {
  EXPECT_EQ(m->MouseCursor(1)->Cursor.shape(), Qt::OpenHandCursor);
  EXPECT_EQ(m->MouseCursor(2)->Cursor.shape(), Qt::ArrowCursor);
  EXPECT_EQ(m->MouseCursor(3)->Cursor.shape(), Qt::ClosedHandCursor);
  EXPECT_EQ(m->MouseCursor(5)->Cursor.shape(), Qt::OpenHandCursor);
  EXPECT_FALSE(m->MouseCursor(4));
}
