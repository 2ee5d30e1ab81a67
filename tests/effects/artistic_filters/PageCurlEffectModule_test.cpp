#include "effects/artistic_filters/PageCurlEffectModule.h"

#include "ArtisticFiltersTestSupport.h"
#include "platform/imagekit/PageCurl.h"

using namespace testpics;

namespace {

std::shared_ptr<PageCurlEffectModule> curl() {
  auto m = effectModule::Make<PageCurlEffectModule>();
  m->ResetSettings();
  m->Enabled(true);
  return m;
}

PictureRef kitCurl(const PictureRef& p, int corner, int x1, int y1, int x2, int y2, bool horizontal,
                   double opacity) {
  auto params = std::make_shared<PageCurlParams>();
  params->Opacity = opacity;
  params->Horizontal = horizontal;
  params->Selection = Rect::Create(x1, y1, x2 - x1, y2 - y1);
  return PageCurl(p, corner, params);
}

} // namespace

TEST(PageCurlModule, TheRectangleSitsAtTheCornerAndTheResultReplacesThePicture) {
  struct Case {
    int slider, corner, x1, y1, x2, y2;
  } cases[] = {
      {25, 1, 320, 0, 640, 240}, // the reset values on 640 x 480
      {0, 0, 0, 0, 320, 240},      {60, 2, 0, 240, 320, 480},
      {80, 3, 320, 240, 640, 480}, {100, 4, 0, 0, 320, 240},
  };
  for (const Case& c : cases) {
    auto m = curl();
    m->ControlValue(0, c.slider);
    EXPECT_EQ(m->Corner, c.corner);
    auto p = Grid(640, 480);
    auto out = RunModule(*m, p);
    EXPECT_NE(out, p);
    auto expected = kitCurl(p, c.corner, c.x1, c.y1, c.x2, c.y2, true, 0.85f);
    EXPECT_TRUE(SamePixels(*out, *expected)) << c.slider;
  }
}

TEST(PageCurlModule, NoSizeOrAnUnknownCornerLeavesACopy) {
  auto m = curl();
  m->ControlValue(1, 0);
  auto p = Grid(64, 48);
  auto out = RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*out, *p));
  auto stored = m->Settings();
  stored->Value("Corner", 9);
  stored->Value("Size", 0.5f);
  m->Settings(stored);
  out = RunModule(*m, p);
  EXPECT_TRUE(SamePixels(*out, *p));
}

TEST(PageCurlModule, TheOpacityIsAWorkingValueThatLoadingKeeps) {
  auto m = curl();
  EXPECT_DOUBLE_EQ(m->ControlValue(2).DoubleValue(), 0.85f * 100.0);
  m->ControlValue(2, 40);
  m->Settings(Dictionary::Create());
  EXPECT_FLOAT_EQ(m->Alpha, 0.4f);
  EXPECT_FALSE(m->Settings()->HasKey("Alpha"));
  m->ControlValue(0, 75);
  EXPECT_EQ(m->ControlValue(0), Variant(75));
  EXPECT_EQ(m->Control(1)->Caption, "Size");
  EXPECT_EQ(m->Control(3)->Caption, "Horizontal Curl");
}
