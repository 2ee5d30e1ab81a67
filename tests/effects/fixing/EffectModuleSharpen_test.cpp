#include "effects/fixing/EffectModuleSharpen.h"

#include <gtest/gtest.h>

#include "engine/EffectModuleControl.h"
#include "platform/imagekit/ConvolutionEffect.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

namespace {

// A dark and a light half of w x h: one edge down the middle.
PictureRef edge(int w = 40, int h = 8) {
  auto p = Flat(w, h, makePixel(60, 60, 60));
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x)
      p->scanLine(y)[x] = makePixel(160, 160, 160);
  return p;
}

std::shared_ptr<EffectModuleSharpen> dynamicSharpen(int32_t strength = 50) {
  auto m = effectModule::Make<EffectModuleSharpen>();
  m->ResetSettings();
  m->ControlValue(0, 1);
  m->ControlValue(1, strength);
  return m;
}

} // namespace

TEST(EffectModuleSharpen, NameIdRowsAndValues) {
  auto m = effectModule::Make<EffectModuleSharpen>();
  EXPECT_EQ(m->Name, "Sharpen");
  EXPECT_EQ(m->ID, "5B350827-F6A9-3E34-0A70-990F7B550769");
  EXPECT_EQ(m->Strength, 0);
  m->ResetSettings();
  EXPECT_EQ(m->Strength, 50);
  EXPECT_EQ(m->Mode, 0);
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Caption, "Type:");
  EXPECT_EQ(m->Control(0)->Type, EffectModuleControl::kPopupMenu);
  ASSERT_TRUE(m->Control(0)->Menu);
  ASSERT_EQ(m->Control(0)->Menu->Count(), 2);
  EXPECT_EQ(m->Control(0)->Menu->Item(0)->Text, "Old Style");
  EXPECT_EQ(m->Control(0)->Menu->Item(1)->Text, "Dynamic Sharpen");
  EXPECT_EQ(m->Control(1)->Caption, "Strength:");
  EXPECT_EQ(m->Control(1)->Type, EffectModuleControl::kSlider);
  EXPECT_EQ(m->Control(1)->DrawLine, 0);
  EXPECT_EQ(EffectModuleSharpen::kCaptionDynamicSharpenMAXStrength(),
            "Dynamic Sharpen Max Strength");
}

TEST(EffectModuleSharpen, ThePopupShowsTheMethodAndAnUnknownOneAsNothing) {
  auto m = effectModule::Make<EffectModuleSharpen>();
  m->ResetSettings();
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Old Style");
  m->ControlValue(0, 1);
  EXPECT_EQ(m->Mode, 1);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Dynamic Sharpen");
  auto d = m->Settings();
  d->Value("Mode", Variant(2));
  d->Value("Strength", Variant(150));
  m->Settings(d);
  EXPECT_EQ(m->Mode, 2);
  EXPECT_TRUE(m->ControlValue(0).IsNull());
  EXPECT_EQ(m->Strength, 150);
  EXPECT_EQ(m->ControlValue(1).IntegerValue(), 150);
  m->ControlValue(1, 7);
  EXPECT_EQ(m->Strength, 7);
  EXPECT_TRUE(m->ControlValue(2).IsNull());
  m->ControlValue(2, 99);
  EXPECT_EQ(m->Strength, 7);
  EXPECT_EQ(m->Mode, 2);
}

TEST(EffectModuleSharpen, OldStyleIsTheKitKernelWhateverTheStrength) {
  const PictureRef expected = ImageKit::SharpenPicture(*edge());
  for (int strength : {0, 50, 100}) {
    auto m = effectModule::Make<EffectModuleSharpen>();
    m->ResetSettings();
    m->ControlValue(1, strength);
    PictureRef in = edge();
    PictureRef out = RunModule(*m, in);
    EXPECT_EQ(out, in);
    EXPECT_EQ(out->image(), expected->image()) << strength;
    EXPECT_FALSE(m->lineArt);
  }
}

TEST(EffectModuleSharpen, DynamicSharpenDeepensTheDarkSideOfAnEdgeOnly) {
  auto m = dynamicSharpen(100);
  PictureRef out = RunModule(*m, edge());
  ASSERT_TRUE(m->lineArt);
  EXPECT_EQ(m->lineArt->Width(), 40);
  EXPECT_EQ(m->lineArt->Height(), 8);
  EXPECT_EQ(m->lineArt->Depth(), 24);
  // The mask's line runs along the dark side, where the contrast step pulls
  // the dark further down; the light side and the flat parts keep their pixels.
  EXPECT_LT(red(At(m->lineArt, 19, 4)), 128);
  EXPECT_LT(red(At(out, 19, 4)), 60);
  EXPECT_EQ(At(out, 20, 4), makePixel(160, 160, 160));
  EXPECT_EQ(At(out, 0, 4), makePixel(60, 60, 60));
  EXPECT_EQ(At(out, 39, 4), makePixel(160, 160, 160));

  // Without an edge the mask is white and nothing changes.
  PictureRef flat = RunModule(*dynamicSharpen(100), Flat(16, 16, makePixel(90, 120, 30)));
  EXPECT_EQ(At(flat, 8, 8), makePixel(90, 120, 30));
  // Strength 0 is no contrast step.
  PictureRef none = RunModule(*dynamicSharpen(0), edge());
  EXPECT_EQ(none->image(), edge()->image());
}

TEST(EffectModuleSharpen, TheMaskIsKeptWhileItsInputStaysTheSame) {
  auto m = dynamicSharpen();
  RunModule(*m, edge());
  const PictureRef first = m->lineArt;
  ASSERT_TRUE(first);

  // The same pixels again, another strength, a switch of method and back,
  // a load and a cache reset: the mask stays.
  m->ControlValue(1, 80);
  RunModule(*m, edge());
  m->ControlValue(0, 0);
  RunModule(*m, edge());
  m->ControlValue(0, 1);
  m->Settings(m->Settings());
  m->ResetCache();
  RunModule(*m, edge());
  EXPECT_EQ(m->lineArt, first);

  // Another size, and then the same size with other pixels, as a module above
  // would hand them: made again each time, at the picture's size.
  RunModule(*m, edge(30, 6));
  const PictureRef resized = m->lineArt;
  EXPECT_NE(resized, first);
  EXPECT_EQ(resized->Width(), 30);
  EXPECT_EQ(resized->Height(), 6);
  PictureRef changed = edge(30, 6);
  changed->scanLine(2)[3] = makePixel(250, 10, 10);
  RunModule(*m, changed);
  EXPECT_NE(m->lineArt, resized);

  // A reset drops it; the next render makes it again.
  const PictureRef beforeReset = m->lineArt;
  m->ResetSettings();
  EXPECT_FALSE(m->lineArt);
  m->ControlValue(0, 1);
  RunModule(*m, changed);
  ASSERT_TRUE(m->lineArt);
  EXPECT_NE(m->lineArt, beforeReset);
}

TEST(EffectModuleSharpen, AMaskMadeAgainForChangedPixelsFollowsThem) {
  // The result must be what a fresh module gives on the changed picture, not
  // a contrast step through the mask of the earlier one.
  auto kept = dynamicSharpen(100);
  RunModule(*kept, edge());
  PictureRef shifted = Flat(40, 8, makePixel(60, 60, 60));
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 40; ++x)
      shifted->scanLine(y)[x] = makePixel(160, 160, 160);
  PictureRef a = RunModule(*kept, shifted->Clone());
  PictureRef b = RunModule(*dynamicSharpen(100), shifted->Clone());
  EXPECT_EQ(a->image(), b->image());
  EXPECT_NE(At(a, 7, 4), makePixel(60, 60, 60));
}
