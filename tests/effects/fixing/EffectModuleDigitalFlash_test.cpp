#include "effects/fixing/EffectModuleDigitalFlash.h"

#include <gtest/gtest.h>

#include "engine/CITools.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/imagekit/KitPictures.h"
#include "tests/effects/EffectTestSupport.h"

using namespace effecttest;

TEST(EffectModuleDigitalFlash, TheToneCurveTable) {
  const struct {
    float strength;
    int in, out;
  } cases[] = {{1.0f, 0, 0},     {1.0f, 3, 0},     {1.0f, 4, 2},     {1.0f, 5, 6},
               {1.0f, 20, 58},   {1.0f, 50, 114},  {1.0f, 100, 167}, {1.0f, 128, 190},
               {1.0f, 200, 239}, {1.0f, 255, 255}, {2.0f, 128, 255}, {2.0f, 50, 167},
               {0.5f, 255, 190}, {0.0f, 255, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(EffectModuleDigitalFlash::Table(c.strength)[c.in], c.out)
        << c.strength << " at " << c.in;
}

TEST(EffectModuleDigitalFlash, TheToneCurveLightsTheDarkAndKeepsTheLight) {
  auto m = effectModule::Make<EffectModuleDigitalFlash>();
  m->ResetSettings();
  m->method = 0;
  auto p = RunModule(*m, Row({makePixel(20, 20, 20), makePixel(240, 240, 240)}));
  // The unchanged copy is laid back through the inverted grey (235 dark, 15 light).
  EXPECT_EQ(red(At(p, 0)), maskMix(20, 58, 235));
  EXPECT_EQ(red(At(p, 1)), maskMix(240, EffectModuleDigitalFlash::Table(1.0f)[240], 15));
  m->ControlValue(1, Variant(0));
  p = RunModule(*m, Row({makePixel(20, 20, 20)}));
  EXPECT_EQ(red(At(p, 0)), maskMix(20, 0, 235)) << "strength 0 darkens the shadows";
}

TEST(EffectModuleDigitalFlash, TheCoreImageMethodMixesByTheStrength) {
  auto m = effectModule::Make<EffectModuleDigitalFlash>();
  m->ResetSettings();
  ASSERT_EQ(m->method, 1);
  auto photo = Row({makePixel(30, 60, 90), makePixel(200, 180, 160)});
  m->ControlValue(1, Variant(0));
  auto same = RunModule(*m, photo);
  EXPECT_EQ(At(same, 0), makePixel(30, 60, 90));
  EXPECT_EQ(At(same, 1), makePixel(200, 180, 160));
  m->ControlValue(1, Variant(100));
  auto lit = RunModule(*m, photo);
  EXPECT_GT(red(At(lit, 0)), 30) << "the dark pixel brightens";
  EXPECT_EQ(lit->Width(), 2);
  EXPECT_EQ(At(photo, 0), makePixel(30, 60, 90)) << "a new picture, the old one untouched";
}

TEST(EffectModuleDigitalFlash, AnUnknownMethodChangesNothingAndShowsNoItem) {
  auto m = effectModule::Make<EffectModuleDigitalFlash>();
  m->ResetSettings();
  m->method = 2;
  EXPECT_TRUE(m->ControlValue(0).IsNull());
  auto p = Row({makePixel(30, 60, 90)});
  EXPECT_EQ(At(RunModule(*m, p), 0), makePixel(30, 60, 90));
}

TEST(EffectModuleDigitalFlash, TheMethodLoadsFromThreeOrElseFromTheOlderText) {
  const struct {
    std::vector<std::pair<const char*, Variant>> keys;
    int32_t before, after;
  } cases[] = {{{{"03", 0}, {"02", "Version 4.0"}}, 1, 0},
               {{{"02", "Classic Version"}}, 1, 0},
               {{{"02", "version 4.0"}}, 0, 1},
               {{{"02", "Something else"}}, 1, 1},
               {{}, 1, 1},
               {{}, 0, 0}};
  for (const auto& c : cases) {
    auto m = effectModule::Make<EffectModuleDigitalFlash>();
    m->method = c.before;
    auto d = Dictionary::Create();
    for (const auto& [k, v] : c.keys)
      d->Value(k, v);
    m->Settings(d);
    EXPECT_EQ(m->method, c.after);
    EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 50.0) << "Strength defaults to 1";
  }
}

TEST(EffectModuleDigitalFlash, RowsAndName) {
  auto m = effectModule::Make<EffectModuleDigitalFlash>();
  EXPECT_EQ(m->Name, "Digital Flash");
  EXPECT_EQ(m->ID, "0E0C7AE9-5559-6F0D-F2D4-C316A9F849FB");
  ASSERT_EQ(m->ControlCount(), 2);
  EXPECT_EQ(m->Control(0)->Caption, "Method");
  ASSERT_TRUE(m->Control(0)->Menu);
  EXPECT_EQ(m->Control(0)->Menu->Item(0)->Text, "Adaptive Lighting 2.0");
  EXPECT_EQ(m->Control(0)->Menu->Item(1)->Text, "Adaptive Lighting 4.0");
  EXPECT_FLOAT_EQ(m->Control(1)->DrawLine, 0.5f);
  m->ResetSettings();
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Adaptive Lighting 4.0");
  m->ControlValue(0, Variant(0));
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Adaptive Lighting 2.0");
  EXPECT_TRUE(m->ControlValue(2).IsNull());
}

// The Core Image method's result is its chain of filters, whatever order the
// module lets them go in; on a grainy picture at two scales and strengths.
TEST(EffectModuleDigitalFlash, TheCoreImageResultIsTheChainOfFilters) {
  const PictureRef photo = Grainy(91, 67);
  for (auto [slider, scale] : {std::pair{50, 1.0}, {80, 0.4}}) {
    SCOPED_TRACE(slider);
    auto m = effectModule::Make<EffectModuleDigitalFlash>();
    m->ResetSettings();
    m->ControlValue(1, Variant(slider));
    const PictureRef out = RunModule(*m, photo->Clone(), scale);
    auto filter = [](const char* name) { return CIFilter::FilterWithName(name); };
    const CIImageRef image = CIImage::FromPicture(photo);
    CIFilterRef controls = filter("CIColorControls");
    controls->SetValue("inputImage", image);
    controls->SetValue("inputSaturation", 0.0);
    const CIImageRef map =
        CITools::GausianBlur(controls->outputImage(), static_cast<float>(scale * 10));
    CIFilterRef overlay = filter("CIOverlayBlendMode");
    overlay->SetValue("inputImage", map);
    overlay->SetValue("inputBackgroundImage", map);
    CIFilterRef doubled = filter("CIAdditionCompositing");
    doubled->SetValue("inputImage", image);
    doubled->SetValue("inputBackgroundImage", image);
    CIFilterRef mix = filter("CIBlendWithMask");
    mix->SetValue("inputImage", image);
    mix->SetValue("inputBackgroundImage", doubled->outputImage());
    mix->SetValue("inputMaskImage", overlay->outputImage());
    const PictureRef want =
        CITools::CIBlend(mix->outputImage(), image, static_cast<float>(slider / 50.0f / 2.0))
            ->RenderPicture(0, 0, false);
    EXPECT_EQ(ImageKit::PixelDigest(*out), ImageKit::PixelDigest(*want));
  }
}
