#include "effects/fixing/EffectModuleRedEyeREduction.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "effects/fixing/RegisterFixingEffects.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

float fromBits(uint32_t bits) {
  return std::bit_cast<float>(bits);
}

std::shared_ptr<EffectModuleRedEyeREduction> fresh() {
  auto m = effectModule::Make<EffectModuleRedEyeREduction>();
  m->ResetSettings();
  return m;
}

// Red eyes everywhere: (200, 40, 60) corrects to (49, 40, 60).
PictureRef redPicture(int w = 100, int h = 60) {
  return Flat(w, h, makePixel(200, 40, 60));
}

} // namespace

TEST(RedEyeSpot, TwelveLittleEndianBytesBackToTheBit) {
  RedEyeSpot s;
  s.X = 0.5f;                  // 00 00 00 3F
  s.Y = fromBits(0x3EFFFFFFu); // FF FF FF 3E
  s.Radius = 0.05f;
  const std::string bytes = s.StringValue();
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x00\x3F", 4));
  EXPECT_EQ(bytes.substr(4, 4), std::string("\xFF\xFF\xFF\x3E", 4));
  RedEyeSpot back(bytes);
  EXPECT_EQ(std::bit_cast<uint32_t>(back.X), std::bit_cast<uint32_t>(s.X));
  EXPECT_EQ(std::bit_cast<uint32_t>(back.Y), 0x3EFFFFFFu);
  EXPECT_EQ(std::bit_cast<uint32_t>(back.Radius), std::bit_cast<uint32_t>(s.Radius));

  RedEyeSpot empty("");
  EXPECT_EQ(empty.X, 0);
  EXPECT_EQ(empty.Radius, 0);
  RedEyeSpot shortText(std::string("\x00\x00\x80\x3F", 4)); // X = 1, the rest zero-filled
  EXPECT_EQ(shortText.X, 1.0f);
  EXPECT_EQ(shortText.Y, 0.0f);
  RedEyeSpot longText(bytes + "extra");
  EXPECT_EQ(longText.Radius, s.Radius);
}

TEST(RedEyeSpot, TheHitTestIsASquareOfHalfSideRadius) {
  RedEyeSpot s;
  s.X = 0.5f;
  s.Y = 0.5f;
  s.Radius = 0.1f;
  EXPECT_TRUE(s.isWithin(0.6f, 0.4f)) << "corners and edges count";
  EXPECT_TRUE(s.isWithin(0.58f, 0.58f)) << "outside the disc, inside the square";
  EXPECT_FALSE(s.isWithin(0.61f, 0.5f));
  RedEyeSpot point;
  point.X = point.Y = 0.25f;
  EXPECT_TRUE(point.isWithin(0.25f, 0.25f));
  EXPECT_FALSE(point.isWithin(0.2501f, 0.25f));
}

TEST(EffectModuleRedEyeREduction, ClicksAddAndRemoveSpots) {
  auto m = fresh();
  bool handled = false;
  EXPECT_TRUE(m->MouseDown(0.5f, 0.5f, handled));
  EXPECT_FALSE(handled) << "the view repaints and renders at the release";
  ASSERT_EQ(m->Spotz.size(), 1u);
  EXPECT_EQ(m->Spotz[0].Radius, 0.05f);
  EXPECT_TRUE(m->MouseDown(0.54f, 0.46f, handled)) << "inside the square";
  EXPECT_TRUE(m->Spotz.empty()) << "removes and adds nothing";
  m->MouseDown(0.3f, 0.3f, handled);
  m->MouseDown(0.36f, 0.3f, handled); // overlaps the first
  m->Radius = 0.2f;
  m->MouseDown(0.9f, 0.9f, handled);
  ASSERT_EQ(m->Spotz.size(), 3u);
  m->MouseDown(0.33f, 0.3f, handled);
  ASSERT_EQ(m->Spotz.size(), 2u);
  EXPECT_EQ(m->Spotz[0].X, 0.36f) << "only the earliest overlapping spot goes";
  EXPECT_EQ(m->Spotz[1].Radius, 0.2f);
}

TEST(EffectModuleRedEyeREduction, TheWheelAndTheSliderSizeTheNextSpot) {
  auto m = fresh();
  bool handled = false;
  EXPECT_FALSE(m->fireMouseWheel(10, 10, 0, 3, handled));
  EXPECT_TRUE(handled);
  EXPECT_FLOAT_EQ(m->Radius, 0.08f);
  m->fireMouseWheel(10, 10, 0, -50, handled);
  EXPECT_EQ(m->Radius, 0.0f);
  m->fireMouseWheel(10, 10, 0, 500, handled);
  EXPECT_EQ(m->Radius, 1.0f);
  m->ControlValue(4, Variant(12));
  EXPECT_FLOAT_EQ(m->Radius, 0.12f);
  EXPECT_NEAR(m->ControlValue(0).DoubleValue(), 12, 1e-5);
  EXPECT_NEAR(m->ControlValue(2).DoubleValue(), 12, 1e-5) << "any row reads the slider";
  handled = false;
  m->fireMouseMove(1.5f, -0.2f, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(m->mouseX, 1.5f);
  EXPECT_EQ(m->mouseY, -0.2f);
}

TEST(EffectModuleRedEyeREduction, CorrectsOnlyUnderTheDiscs) {
  auto m = fresh();
  auto untouched = redPicture();
  QImage shared = untouched->image();
  RunModule(*m, untouched);
  EXPECT_EQ(untouched->image().constBits(), shared.constBits()) << "no spots, no work";
  EXPECT_FALSE(m->EyeMask);

  bool handled = false;
  m->Radius = 0.2f; // 20 pixels across on a 100-pixel width
  m->MouseDown(0.5f, 0.5f, handled);
  PictureRef p = redPicture();
  EXPECT_EQ(RunModule(*m, p), p) << "changed in place";
  EXPECT_EQ(At(p, 50, 30), makePixel(49, 40, 60));
  EXPECT_EQ(At(p, 5, 5), makePixel(200, 40, 60));
  EXPECT_EQ(At(p, 50, 5), makePixel(200, 40, 60)) << "the disc is round, not the square";
  ASSERT_TRUE(m->EyeMask);
  EXPECT_EQ(m->EyeMask->Width(), 100);
  PictureRef big = redPicture(200, 120);
  RunModule(*m, big);
  EXPECT_EQ(m->EyeMask->Width(), 200) << "a render at another size makes a new mask";
  EXPECT_EQ(At(big, 100, 60), makePixel(49, 40, 60));

  // The kept mask follows the spots: a moved spot corrects its new place only.
  m->Spotz[0].X = 0.2f;
  PictureRef moved = redPicture(200, 120);
  RunModule(*m, moved);
  EXPECT_EQ(At(moved, 40, 60), makePixel(49, 40, 60));
  EXPECT_EQ(At(moved, 100, 60), makePixel(200, 40, 60));

  m->Threshold = -255;
  PictureRef none = redPicture();
  RunModule(*m, none);
  EXPECT_EQ(At(none, 50, 30), makePixel(200, 40, 60)) << "-255 corrects nothing";
  m->Threshold = 300;
  PictureRef refused = redPicture();
  RunModule(*m, refused);
  EXPECT_EQ(At(refused, 50, 30), makePixel(200, 40, 60)) << "a refused threshold leaves it";
}

TEST(EffectModuleRedEyeREduction, SavesSpotsButNotTheSizeOrThreshold) {
  auto m = fresh();
  bool handled = false;
  m->MouseDown(0.25f, 0.75f, handled);
  m->Radius = 0.3f;
  m->MouseDown(0.8f, 0.1f, handled);
  m->Threshold = 100;
  DictionaryRef d = m->Settings();
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"Count", "0", "1"}));
  EXPECT_EQ(d->Value("Count").Type(), Variant::TypeInteger);

  auto n = fresh();
  n->Radius = 0.9f;
  n->Settings(d);
  ASSERT_EQ(n->Spotz.size(), 2u);
  EXPECT_EQ(n->Spotz[1].Radius, 0.3f);
  EXPECT_EQ(n->Spotz[0].Y, 0.75f);
  EXPECT_EQ(n->Radius, 0.05f);
  EXPECT_EQ(n->Threshold, 255);

  auto withKeys = Dictionary::Create();
  withKeys->Value("Radius", 0.2);
  withKeys->Value("Threshold", 9);
  n->Settings(withKeys);
  EXPECT_TRUE(n->Spotz.empty()) << "no Count, no spots";
  EXPECT_EQ(n->Radius, 0.2f);
  EXPECT_EQ(n->Threshold, 9);
}

TEST(EffectModuleRedEyeREduction, AMissingNumberedSpotIsSkipped) {
  RedEyeSpot s;
  s.X = 0.1f;
  auto d = Dictionary::Create();
  d->Value("Count", 3);
  d->Value("0", s.StringValue());
  s.X = 0.3f;
  d->Value("2", s.StringValue());
  auto m = fresh();
  ASSERT_NO_THROW(m->Settings(d));
  ASSERT_EQ(m->Spotz.size(), 2u);
  EXPECT_EQ(m->Spotz[1].X, 0.3f);
  d->Value("Count", 2000000000);
  ASSERT_NO_THROW(m->Settings(d));
  EXPECT_EQ(m->Spotz.size(), 2u);
}

TEST(EffectModuleRedEyeREduction, SpotsSurviveTheStyleDataByteForByte) {
  RegisterFixingEffects();
  plumoraProcessorLite a, b;
  a.Startup();
  b.Startup();
  auto find = [](const plumoraProcessorLite& p) {
    for (const effectModuleRef& m : p.ForegroundStack())
      if (m->ID == EffectModuleRedEyeREduction::kModuleID)
        return std::dynamic_pointer_cast<EffectModuleRedEyeREduction>(m);
    return std::shared_ptr<EffectModuleRedEyeREduction>();
  };
  RedEyeSpot s;
  s.X = 0.5f;
  s.Y = fromBits(0x3EFFFFFFu);
  s.Radius = fromBits(0x3D00FF00u);
  find(a)->Spotz = {s, s};
  ASSERT_TRUE(b.StyleData(a.StyleData()));
  auto loaded = find(b);
  ASSERT_EQ(loaded->Spotz.size(), 2u);
  EXPECT_EQ(loaded->Spotz[1].StringValue(), s.StringValue());
  EffectCatalogue::ClearRegistrations();
}

TEST(EffectModuleRedEyeREduction, TheOverlayIsThePointerCircle) {
  auto m = fresh();
  bool handled = false;
  m->fireMouseMove(0.5f, 0.5f, handled);
  m->ControlValue(0, Variant(20)); // 20 pixels across on 100
  PictureRef p = Flat(100, 100, makePixel(0, 0, 0));
  m->firePostProcess(p, 1.0);
  EXPECT_GT(red(At(p, 50, 40)), 100) << "the circle's top";
  EXPECT_EQ(At(p, 50, 50), makePixel(0, 0, 0)) << "outline only";
}
