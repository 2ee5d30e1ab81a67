#include "effects/finishing/EffectModuleReflection.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<EffectModuleReflection> makeReflection() {
  auto m = effectModule::Make<EffectModuleReflection>();
  m->ResetSettings();
  return m;
}

// Every pixel tells its own column and row: red = 10 x, green = 10 y.
PictureRef numbered(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(10 * x, 10 * y, 0);
  return p;
}

} // namespace

TEST(EffectModuleReflection, IdentityRowsAndSettings) {
  auto m = makeReflection();
  EXPECT_EQ(m->ID, "7FFFFFFF-868D-CF59-2D15-F7BDFA4F5D04");
  EXPECT_EQ(m->Name, "Reflection");
  ASSERT_EQ(m->ControlCount(), 3);
  EXPECT_EQ(m->Control(0)->Caption, "Mode:");
  EXPECT_EQ(m->Control(1)->Caption, "Color:");
  EXPECT_EQ(m->Control(2)->Caption, "Wave");
  EXPECT_FLOAT_EQ(m->Control(2)->DrawLine, 0);
  const MenuItemRef modes = m->Control(0)->Menu;
  const char* names[] = {"Left", "Right", "Top", "Bottom", "All"};
  ASSERT_EQ(modes->Count(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(modes->Item(i)->Text, names[i]);
    EXPECT_EQ(modes->Item(i)->Checked, i == 4);
  }
  // Reset: All, black, no wave; Percent stays.
  EXPECT_EQ(m->mode, 4);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "All");
  EXPECT_EQ(m->backColor, Color(0, 0, 0));
  EXPECT_EQ(m->ControlValue(2).IntegerValue(), 0);
  m->Percent = 0.3f;
  m->waves = 12;
  m->ResetSettings();
  EXPECT_FLOAT_EQ(m->Percent, 0.3f);
  EXPECT_EQ(m->waves, 0);
  m->ControlValue(2, Variant(37.8));
  EXPECT_EQ(m->waves, 37);
  m->ControlValue(1, Color(0, 0, 255));
  EXPECT_EQ(m->ControlValue(1).ColorValue(), Color(0, 0, 255));
  RunModule(*m, numbered(8, 8));
  ASSERT_TRUE(m->cache);
  m->ControlValue(0, Variant(2));
  EXPECT_EQ(m->mode, 2);
  EXPECT_FALSE(m->cache) << "a new mode empties the copy";
  RunModule(*m, numbered(8, 8));
  m->ResetCache();
  EXPECT_FALSE(m->cache);
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"mode", "Percent", "backColor", "waves"}));
  auto other = effectModule::Make<EffectModuleReflection>();
  other->Settings(m->Settings());
  EXPECT_EQ(other->mode, 2);
  EXPECT_FLOAT_EQ(other->Percent, 0.3f);
  EXPECT_EQ(other->backColor, Color(0, 0, 255));
  EXPECT_EQ(other->waves, 37);
  // Missing keys: Left (not the reset's All), the seam in the middle, black, no wave.
  other->Settings(Dictionary::Create());
  EXPECT_EQ(other->mode, 0);
  EXPECT_FLOAT_EQ(other->Percent, 0.5f);
  EXPECT_EQ(other->backColor, Color(0, 0, 0));
  EXPECT_EQ(other->waves, 0);
}

TEST(EffectModuleReflection, AllMakesTheOneAndAQuarterHeight) {
  struct Case {
    int h, all;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {400, 500}, {401, 501}, {7, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(EffectModuleReflection::AllHeight(c.h), c.all) << c.h;
    auto m = makeReflection();
    auto p = RunModule(*m, Flat(3, c.h, makePixel(9, 9, 9)));
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), c.all) << c.h;
  }
}

TEST(EffectModuleReflection, AllMirrorsTheBottomRowsUnderAFade) {
  auto m = makeReflection();
  const PictureRef photo = numbered(20, 20);
  const PictureRef p = RunModule(*m, photo);
  ASSERT_EQ(p->Height(), 25);
  for (int y = 0; y < 20; ++y)
    EXPECT_EQ(At(p, 7, y), At(photo, 7, y)) << "the photo stays on top, row " << y;
  // Row 20 + k holds row 19 - k, under black rising from 0.3 to 1.0 across the
  // strip's five rows (each row takes the ramp somewhere within its height).
  for (int k = 0; k < 5; ++k) {
    const double alpha = 0.3 + 0.7 * (k + 0.5) / 5.0;
    EXPECT_NEAR(green(At(p, 7, 20 + k)), 10 * (19 - k) * (1 - alpha), 10) << k;
    EXPECT_NEAR(red(At(p, 7, 20 + k)), 70 * (1 - alpha), 5) << k;
  }
  EXPECT_GT(green(At(p, 7, 20)), 190 / 2) << "most of the reflection shows under the photo";
  EXPECT_LE(green(At(p, 7, 24)), 15) << "and it vanishes into the back colour";
}

// The strip mirrors the mask with the photo: row 8 under the photo shows
// row 7 through row 7 of the mask, row 9 row 6 through row 6.
TEST(EffectModuleReflection, AllMirrorsTheMaskWithThePhoto) {
  auto m = makeReflection();
  const PictureRef photo = Flat(4, 8, makePixel(255, 255, 255));
  PictureRef mask = Flat(4, 8, makePixel(0, 0, 0)); // black takes the photo
  for (int x = 0; x < 4; ++x)
    mask->scanLine(6)[x] = makePixel(255, 255, 255);
  photo->SetMask(mask);
  const PictureRef p = RunModule(*m, photo);
  ASSERT_EQ(p->Height(), 10);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(red(At(p, x, 6)), 0) << "white in the mask keeps the black underneath";
    EXPECT_EQ(red(At(p, x, 7)), 255);
    EXPECT_NEAR(red(At(p, x, 8)), 255 * (1 - (0.3 + 0.7 * 0.25)), 12) << x;
    EXPECT_EQ(red(At(p, x, 9)), 0) << x;
  }
}

TEST(EffectModuleReflection, TheFadeIsAnEvenRamp) {
  auto m = makeReflection();
  const PictureRef p = RunModule(*m, Flat(10, 400, makePixel(255, 255, 255)));
  ASSERT_EQ(p->Height(), 500);
  int previous = 256;
  for (int y = 400; y < 500; ++y) {
    const int v = red(At(p, 5, y));
    const double alpha = 0.3 + 0.7 * (y - 400) / 99.0;
    EXPECT_NEAR(v, 255 * (1 - alpha), 3) << y;
    EXPECT_LE(v, previous) << y;
    previous = v;
  }
}

TEST(EffectModuleReflection, HalvesMirroredInPlace) {
  // 5 x 3 with Percent 0.5: the centre column or row keeps its place.
  struct Case {
    int mode;
    std::vector<int> columns; // source column of each column of row 1, or row of each row
    bool byRow;
  } cases[] = {{EffectModuleReflection::kLeft, {0, 1, 2, 1, 0}, false},
               {EffectModuleReflection::kRight, {4, 3, 2, 3, 4}, false},
               {EffectModuleReflection::kTop, {0, 1, 2, 1, 0}, true},
               {EffectModuleReflection::kBottom, {4, 3, 2, 3, 4}, true}};
  for (const Case& c : cases) {
    auto m = makeReflection();
    m->mode = c.mode;
    const PictureRef p = RunModule(*m, numbered(c.byRow ? 3 : 5, c.byRow ? 5 : 3));
    EXPECT_EQ(p->Width(), c.byRow ? 3 : 5);
    EXPECT_EQ(p->Height(), c.byRow ? 5 : 3);
    for (int i = 0; i < 5; ++i) {
      const Pixel32 px = c.byRow ? At(p, 1, i) : At(p, i, 1);
      const int source = c.byRow ? green(px) / 10 : red(px) / 10;
      EXPECT_EQ(source, c.columns[static_cast<size_t>(i)]) << c.mode << " " << i;
    }
  }
}

TEST(EffectModuleReflection, SeamsAwayFromTheMiddleStayInsideThePicture) {
  struct Case {
    float percent;
    int unchangedColumn; // -1: every column may change
  } cases[] = {{0.25f, 1}, {0.0f, -1}, {1.0f, 9}, {2.0f, 9}, {-1.0f, -1}, {33.0f, 9}};
  for (const Case& c : cases) {
    auto m = makeReflection();
    m->mode = EffectModuleReflection::kLeft;
    m->Percent = c.percent;
    const PictureRef photo = numbered(10, 4);
    PictureRef p;
    ASSERT_NO_THROW(p = RunModule(*m, photo->Clone())) << c.percent;
    EXPECT_EQ(p->Width(), 10);
    if (c.unchangedColumn >= 0) {
      EXPECT_EQ(At(p, c.unchangedColumn, 2), At(photo, c.unchangedColumn, 2)) << c.percent;
    }
  }
}

TEST(EffectModuleReflection, WavePullsInTheBackColour) {
  for (int mode : {0, 1, 2, 3, 4}) {
    auto m = makeReflection();
    m->mode = mode;
    m->waves = 20;
    m->backColor = Color(0, 255, 0);
    const PictureRef p = RunModule(*m, Flat(64, 64, makePixel(255, 0, 0)));
    bool back = false;
    for (int y = 0; y < p->Height() && !back; ++y)
      for (int x = 0; x < p->Width() && !back; ++x)
        back = green(At(p, x, y)) == 255 && red(At(p, x, y)) == 0;
    if (mode != 4) {
      EXPECT_TRUE(back) << mode;
    }
    EXPECT_EQ(p->Width(), 64);
  }
  // A mode outside 0 to 4 leaves the picture as it was.
  auto m = makeReflection();
  m->mode = 9;
  const PictureRef photo = numbered(6, 6);
  const PictureRef p = RunModule(*m, photo->Clone());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(At(p, x, y), At(photo, x, y));
}
