#include "effects/fixing/HDRRecovery.h"

#include <gtest/gtest.h>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/ContrastStretchEffect.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

// A gradient with deep shadows and bright highlights.
PictureRef scene() {
  auto p = Picture::Create(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      p->scanLine(y)[x] = makePixel(x * 4, x * 3 + y, 255 - x * 4);
  return p;
}

PictureRef run(int strength, int blur, double scale) {
  auto m = effectModule::Make<HDRRecovery>();
  m->ResetSettings();
  m->Strength = strength;
  m->Blur = blur;
  return RunModule(*m, scene(), scale);
}

} // namespace

TEST(HDRRecovery, StrengthZeroLeavesThePhotoAndFiftyMixesHalfWay) {
  auto photo = scene();
  auto none = run(0, 30, 1.0);
  auto full = run(100, 30, 1.0);
  auto half = run(50, 30, 1.0);
  int changed = 0;
  for (int x = 0; x < 64; x += 7) {
    EXPECT_EQ(At(none, x, 20), At(photo, x, 20));
    const int expected = (red(At(photo, x, 20)) + red(At(full, x, 20))) / 2;
    EXPECT_NEAR(red(At(half, x, 20)), expected, 1) << x;
    changed += At(full, x, 20) != At(photo, x, 20);
  }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(full->Width(), 64);
  EXPECT_EQ(full->Height(), 48);
}

TEST(HDRRecovery, TheDetailFollowsTheScale) {
  auto a = run(100, 30, 0.5), b = run(100, 15, 1.0);
  for (int x = 0; x < 64; x += 5)
    EXPECT_EQ(At(a, x, 10), At(b, x, 10)) << x;
}

TEST(HDRRecovery, NameIdAndRows) {
  auto m = effectModule::Make<HDRRecovery>();
  EXPECT_EQ(m->Name, "Dynamic Range Recovery");
  EXPECT_EQ(m->ID, "D677C868-22A6-4361-BF97-060C1901FE4E");
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Caption, "Strength:");
  EXPECT_EQ(m->Control(1)->Caption, "Detail");
  m->ControlValue(1, Variant(44));
  EXPECT_EQ(m->Blur, 44);
  EXPECT_EQ(m->ControlValue(1).IntegerValue(), 44);
  EXPECT_TRUE(m->ControlValue(2).IsNull());
}

// The module's result is the Part's steps, each a kit operation, whatever
// order they are made in; on a grainy picture at two scales and strengths.
TEST(HDRRecovery, TheResultIsTheStepsOfTheRecovery) {
  const PictureRef grainy = Grainy(97, 71);
  for (auto [strength, scale] : {std::pair{100, 1.0}, {60, 0.3}}) {
    SCOPED_TRACE(strength);
    auto m = effectModule::Make<HDRRecovery>();
    m->ResetSettings();
    m->Strength = strength;
    const PictureRef out = RunModule(*m, grainy->Clone(), scale);
    BlendEffect e;
    auto blend = [&e](int mode, const PictureRef& a, const PictureRef& b, const PictureRef& mask,
                      double opacity = 1.0) {
      e.BlendMode = mode;
      return e.Apply(a, b, opacity, mask, nullptr, nullptr);
    };
    const int radius = static_cast<int>(scale * 30);
    auto mask = [&](const PictureRef& p) {
      return SharedZevevadOzevaru::GaussianBlur(
          DesaturateEffect().Apply(InvertEffect().Apply(p, nullptr)), radius);
    };
    const PictureRef s = grainy;
    const PictureRef lightened = blend(2, blend(2, s, s, nullptr), s, nullptr);
    const PictureRef darkened = blend(1, blend(1, s, s, nullptr), s, nullptr);
    PictureRef p = blend(0, lightened, s, mask(s));
    p = blend(0, p, darkened, mask(darkened));
    p = blend(15, p, ContrastStretchEffect().Apply(p), nullptr);
    const PictureRef want = blend(0, s, p, nullptr, strength / 100.0);
    EXPECT_EQ(ImageKit::PixelDigest(*out), ImageKit::PixelDigest(*want));
  }
}
