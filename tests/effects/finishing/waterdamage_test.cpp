#include "effects/finishing/waterdamage.h"

#include <gtest/gtest.h>

#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

std::shared_ptr<waterdamage> makeDamage() {
  auto m = effectModule::Make<waterdamage>();
  m->ResetSettings();
  return m;
}

// A colourful picture with detail for the oil paint to smear.
PictureRef stripes(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = (x / 3 + y / 3) % 2 ? makePixel(220, 30, 40) : makePixel(20, 60, 200);
  return p;
}

} // namespace

TEST(waterdamage, IdentityRowAndStrength) {
  auto m = makeDamage();
  EXPECT_EQ(m->Name, "Water Damage");
  EXPECT_EQ(m->ID, "CF73FA0D-6126-4FD7-94EF-99F5F0026E48");
  ASSERT_EQ(m->ControlCount(), 1);
  EXPECT_EQ(m->Control(0)->Caption, "Strength:");
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kSlider);
  EXPECT_EQ(m->Strength, 25);
  // Every row index is the strength.
  m->ControlValue(3, Variant(70.9));
  EXPECT_EQ(m->Strength, 70);
  EXPECT_EQ(m->ControlValue(0).IntegerValue(), 70);
  EXPECT_EQ(m->ControlValue(-1).IntegerValue(), 70);
}

TEST(waterdamage, StrengthTravelsWithTheSettings) {
  auto m = makeDamage();
  m->Enabled(true);
  m->Strength = 70;
  EXPECT_EQ(SavedKeys(*m), std::vector<std::string>{"Strength"});
  auto other = makeDamage();
  other->Settings(m->Settings());
  EXPECT_TRUE(other->Enabled());
  EXPECT_EQ(other->Strength, 70);
  // Style data from before the key: the reset strength.
  auto d = Dictionary::Create();
  d->Value("Enabled", true);
  other->Settings(d);
  EXPECT_TRUE(other->Enabled());
  EXPECT_EQ(other->Strength, 25);
}

TEST(waterdamage, PicturesUnderSixPixelsAreLeftAlone) {
  for (auto [w, h] : {std::pair{5, 100}, {100, 5}, {1, 1}, {5, 5}}) {
    auto m = makeDamage();
    const PictureRef photo = stripes(w, h);
    const PictureRef p = RunModule(*m, photo->Clone());
    EXPECT_FALSE(m->mask) << w << "x" << h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(At(p, x, y), At(photo, x, y)) << w << "x" << h;
  }
  auto m = makeDamage();
  RunModule(*m, stripes(6, 6));
  ASSERT_TRUE(m->mask) << "six pixels make a one-pixel texture";
  EXPECT_EQ(m->mask->Width(), 6);
}

TEST(waterdamage, StainTextureIsKeptForTheSameSize) {
  auto m = makeDamage();
  RunModule(*m, stripes(120, 60));
  const PictureRef first = m->mask;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), 120);
  EXPECT_EQ(first->Height(), 60);
  for (int y = 0; y < 60; y += 5)
    for (int x = 0; x < 120; x += 5) {
      const Pixel32 g = At(first, x, y);
      ASSERT_EQ(red(g), green(g));
      ASSERT_EQ(green(g), blue(g));
    }
  RunModule(*m, stripes(120, 60));
  EXPECT_EQ(m->mask, first);
  RunModule(*m, stripes(60, 120));
  EXPECT_NE(m->mask, first);
  EXPECT_EQ(m->mask->Width(), 60);
  m->ResetSettings();
  EXPECT_TRUE(m->mask) << "a reset keeps the texture";
}

TEST(waterdamage, DamagesOnlyWhereTheTextureIsDark) {
  auto m = makeDamage();
  m->Strength = 100;
  const PictureRef photo = stripes(240, 120);
  RunModule(*m, photo->Clone()); // makes the texture
  // A texture of our own: the left half fully stained, the right half clean.
  auto texture = Picture::Create(240, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 240; ++x)
      texture->scanLine(y)[x] = x < 120 ? makePixel(0, 0, 0) : makePixel(255, 255, 255);
  m->mask = texture;
  const PictureRef p = RunModule(*m, photo->Clone());
  EXPECT_EQ(At(p, 200, 60), At(photo, 200, 60)) << "clean parts keep the photo";
  const Pixel32 stained = At(p, 60, 60);
  EXPECT_EQ(red(stained), green(stained)) << "strength 100 removes the colour";
  EXPECT_EQ(green(stained), blue(stained));
  EXPECT_EQ(stained, makePixel(255, 255, 255)) << "and brightens by 100";
  // Strength 0 still smears the stained parts.
  m->Strength = 0;
  auto noisy = Picture::Create(240, 120);
  uint32_t seed = 5;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 240; ++x) {
      seed = seed * 1664525u + 1013904223u;
      noisy->scanLine(y)[x] = makePixel(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF);
    }
  const PictureRef q = RunModule(*m, noisy->Clone());
  bool smeared = false;
  for (int y = 10; y < 110 && !smeared; ++y)
    for (int x = 10; x < 110 && !smeared; ++x)
      smeared = At(q, x, y) != At(noisy, x, y);
  EXPECT_TRUE(smeared);
  EXPECT_EQ(At(q, 200, 60), At(noisy, 200, 60));
}
