#include "effects/artistic_filters/EffectModuleMotionBlur.h"

#include "ArtisticFiltersTestSupport.h"
#include "platform/imagekit/MotionBlur.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleMotionBlur> motion() {
  auto m = effectModule::Make<EffectModuleMotionBlur>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

} // namespace

TEST(MotionBlurModule, AfterAResetTheDistanceIsZeroAndThePictureStays) {
  auto m = motion();
  auto p = Grid(20, 10);
  auto before = p->Clone();
  EXPECT_EQ(RunModule(*m, p), p);
  EXPECT_TRUE(SamePixels(*p, *before));
}

TEST(MotionBlurModule, HandsTheKitTheWholeRepetitionsTheAngleAndTheDistance) {
  auto m = motion();
  auto stored = Dictionary::Create();
  stored->Value("blurKind", 0);
  stored->Value("GaussianRadius", 12.5);
  stored->Value("motionAngle", 30.0);
  stored->Value("motionDistance", 2);
  m->Settings(stored);
  for (double scale : {1.0, 3.0}) { // the render scale plays no part
    auto p = Grid(20, 10);
    auto expected = ImageKit::MotionBlurPicture(*p, 12, 30.0, 2, 0);
    RunModule(*m, p, scale);
    EXPECT_TRUE(SamePixels(*p, *expected)) << scale;
  }
}

TEST(MotionBlurModule, TheRowsMapTheirSlidersAndThePopup) {
  auto m = motion();
  EXPECT_EQ(m->ControlCount(), 4);
  EXPECT_EQ(m->Control(0)->Caption, "Type:");
  EXPECT_EQ(m->Control(3)->Caption, "Distance:");
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  m->ControlValue(0, 2);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Zoom");
  struct Case {
    int slider, distance, readBack;
  } cases[] = {{0, 0, 0}, {9, 0, 0}, {37, 3, 30}, {100, 10, 100}};
  for (const Case& c : cases) {
    m->ControlValue(3, c.slider);
    EXPECT_EQ(m->motionDistance, c.distance);
    EXPECT_EQ(m->ControlValue(3), Variant(c.readBack));
  }
  m->ControlValue(1, 7.9);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 7.9);
  auto stored = Dictionary::Create();
  m->Settings(stored);
  EXPECT_DOUBLE_EQ(m->GaussianRadius, 0) << "a stack without the key has no repetitions";
}
