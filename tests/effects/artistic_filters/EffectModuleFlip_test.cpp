#include "effects/artistic_filters/EffectModuleFlip.h"

#include "ArtisticFiltersTestSupport.h"
#include "engine/EffectModuleControl.h"

using namespace testpics;

namespace {

std::shared_ptr<EffectModuleFlip> flip(int direction) {
  auto m = effectModule::Make<EffectModuleFlip>();
  m->ResetSettings();
  m->Enabled(true);
  m->ControlValue(0, direction);
  return m;
}

} // namespace

TEST(FlipModule, TheThreeKindsMirrorThePictureInPlace) {
  auto src = Grid(3, 2);
  struct Case {
    int direction;
    int sx, sy; // where the result's top-left pixel comes from
  } cases[] = {{0, 2, 0}, {1, 0, 1}, {2, 2, 1}};
  for (const Case& c : cases) {
    auto p = src->Clone();
    EXPECT_EQ(RunModule(*flip(c.direction), p), p);
    EXPECT_EQ(At(p, 0, 0), At(src, c.sx, c.sy)) << c.direction;
  }
  // Both is horizontal then vertical.
  auto both = src->Clone(), twice = src->Clone();
  RunModule(*flip(2), both);
  RunModule(*flip(0), twice);
  RunModule(*flip(1), twice);
  EXPECT_TRUE(SamePixels(*both, *twice));
}

TEST(FlipModule, APopupShowsTheChosenTextAndIgnoresOtherValues) {
  auto m = flip(0);
  ASSERT_EQ(m->ControlCount(), 1);
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kPopupMenu);
  EXPECT_EQ(m->Control(0)->Caption, "Direction:");
  EXPECT_TRUE(m->Control(0)->Menu->Item(0)->Checked);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Horizontally");
  auto stored = Dictionary::Create();
  stored->Value("Direction", 2);
  m->Settings(stored);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Both");
  m->ControlValue(0, EffectModuleControl::kNoChoice); // a dismissed menu
  EXPECT_EQ(m->Direction, 2);
  // A stored direction without a menu entry flips nothing.
  stored->Value("Direction", 7);
  m->Settings(stored);
  auto p = Grid(3, 2);
  auto before = p->Clone();
  RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*p, *before));
}
