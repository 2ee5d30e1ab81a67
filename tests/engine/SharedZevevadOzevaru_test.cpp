#include "engine/SharedZevevadOzevaru.h"

#include <gtest/gtest.h>

#include "engine/CITools.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/PictureExtensions.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localization.h"
#include "platform/framework/PopupMenu.h"

using namespace SharedZevevadOzevaru;

TEST(SharedZevevadOzevaru, ScaleModes) {
  auto p = Picture::Create(4000, 3000);
  p->image().fill(makePixel(1, 2, 3));
  EXPECT_EQ(Scale(p, 1000, 1000, kScaleFit)->Height(), 750);
  EXPECT_EQ(Scale(p, 1000, 1000, kScaleExact)->Height(), 1000);
  auto fill = Scale(p, 1000, 1000, kScaleFill);
  EXPECT_EQ(fill->Width(), 1000);
  EXPECT_EQ(Scale(p, 0, 10, kScaleFit), nullptr);
  EXPECT_EQ(Scale(nullptr, 10, 10, kScaleFit), nullptr);
}

TEST(SharedZevevadOzevaru, FillLeavesNoUncoveredStrip) {
  struct Case {
    int sw, sh, w, h;
  } cases[] = {
      {333, 777, 500, 500}, {1000, 999, 71, 73}, {7, 3, 640, 480}, {3000, 2000, 1023, 1023}};
  for (const auto& c : cases) {
    auto p = Picture::Create(c.sw, c.sh);
    p->image().fill(makePixel(255, 255, 255));
    for (auto offset : {PairRef(), Pair::Create(1000, -1000), Pair::Create(-1000, 1000)}) {
      auto out = Scale(p, c.w, c.h, kScaleFill, offset);
      for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, c.h - 1}, {c.w - 1, 0}, {0, c.h - 1}})
        EXPECT_EQ(red(out->constScanLine(y)[x]), 255)
            << c.sw << "x" << c.sh << " at " << x << "," << y;
    }
  }
}

TEST(SharedZevevadOzevaru, MasksFollowTheChange) {
  auto p = Picture::Create(4, 2);
  p->Mask()->scanLine(0)[3] = makePixel(255, 255, 255);
  EXPECT_EQ(red(Flip(p, 0)->Mask()->constScanLine(0)[0]), 255);
  EXPECT_EQ(Flip(p, 3), p);
  EXPECT_TRUE(Clone(p, 24, true)->HasMask());
  auto turned = Rotate(p, 45, Color(0, 0, 0), 1);
  EXPECT_EQ(red(turned->constScanLine(0)[0]), 0) << "black corners in the pixels";
  EXPECT_EQ(red(turned->Mask()->constScanLine(0)[0]), 255) << "transparent corners in the mask";
  EXPECT_THROW(Blend(nullptr, p, 0, 1), NilObjectException);
  EXPECT_EQ(Invert(nullptr), nullptr);
}

TEST(SharedZevevadOzevaru, ExposureCurveEndsAreFixed) {
  for (double amount : {-3.0, 0.0, 0.5, 4.0}) {
    auto map = ExposureMap(amount);
    EXPECT_EQ(map[0], 0);
    EXPECT_EQ(map[255], 255);
  }
  auto map = ExposureMap(0);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(map[i], i);
  EXPECT_GT(ExposureMap(1)[85], 85);
  EXPECT_EQ(ClampValue(-5), 0);
  EXPECT_EQ(ClampValue(300), 255);
}

TEST(SharedZevevadOzevaru, SmallHelpers) {
  EXPECT_DOUBLE_EQ(Radians(180), 3.141592653589793);
  auto p = Picture::Create(3000, 2000);
  EXPECT_EQ(RotateForBestFit(p, 500, 500), p);
  EXPECT_EQ(RotateForBestFit(p, 400, 600)->Width(), 2000);
  EXPECT_EQ(Orientation(Picture::Create(100, 100)), 0);
  EXPECT_EQ(Orientation(Picture::Create(10, 100)), 1);
  EXPECT_EQ(GaussianBlur(p, 24)->Width(), 3000);
  EXPECT_EQ(scaleByRatio(p, 0.5)->Depth(), 24);
  EXPECT_EQ(scaleByRatio(p, 0), nullptr);
}

TEST(SharedZevevadOzevaru, RatioAndMegapixelTexts) {
  struct Case {
    int w, h;
    const char* text;
  } cases[] = {{500, 500, "1 : 1"},    {0, 0, "1 : 1"},       {3000, 2000, "3 : 2"},
               {1080, 1920, "9 : 16"}, {1600, 2000, "4 : 5"}, {1920, 1200, "3 : 2"},
               {10, 5, "2 : 1"}};
  for (const auto& c : cases)
    EXPECT_EQ(AspectRatio(c.w, c.h), c.text) << c.w << "x" << c.h;
  EXPECT_EQ(AspectRatioAsPair(500, 500)->Left.Type(), Variant::TypeInteger);
  EXPECT_EQ(Megapixel(0, 0), "0.0 Megapixel");
  EXPECT_EQ(Megapixel(4000, 3000), "12.0 Megapixel");
  EXPECT_EQ(Megapixel(640, 480), "0.3 Megapixel");
}

TEST(SharedZevevadOzevaru, PrintSizeTexts) {
  struct Case {
    int w, h, unit;
    bool noAlt, custom;
    int res;
    const char* text;
  } cases[] = {
      {2480, 3508, 1, false, false, 300, "A4 (210.0mm x 297.0mm) or US Letter (215.0mm x 279.0mm)"},
      {2480, 3508, 1, true, false, 300, "A4 (210.0mm x 297.0mm)"},
      {2480, 3508, 0, false, false, 300, "A4 (8.3\" x 11.7\") or US Letter (8.5\" x 11.0\")"},
      {331, 567, 1, false, false, 300, "A9 (37.0mm x 52.0mm) or A8 (52.0mm x 74.0mm)"},
      {1200, 1800, 0, false, false, 300, "Photo (4.0\" x 6.0\") or A6 (4.1\" x 5.8\")"},
      {3000, 2000, 0, false, false, 300, "Photo (5.0\" x 7.0\") or A5 (5.8\" x 8.3\")"},
      {2480, 3508, 0, false, true, 300, "Custom (8.2\" x 11.7\")"},
      {2480, 3508, 0, false, false, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrintSize(c.w, c.h, c.unit, c.noAlt, c.res, c.custom), c.text);
  EXPECT_EQ(kRecommendPrintSize(), "Print Size:");
}

TEST(PictureExtensions, FillsSixteenNamesInModeOrder) {
  PopupMenu menu;
  menu.AddRow("held");
  PictureExtensions::PopulatePopupMenuWithAvailableBlendModes(&menu);
  ASSERT_EQ(menu.ListCount(), 17);
  EXPECT_EQ(menu.List(1), "Normal");
  EXPECT_EQ(menu.List(9), "Soft Light");
  EXPECT_EQ(menu.List(10), "Hard Light");
  EXPECT_EQ(menu.List(16), "Luminosity");
  EXPECT_EQ(PictureExtensions::BlendModeName(16), "");
  EXPECT_THROW(PictureExtensions::PopulatePopupMenuWithAvailableBlendModes(nullptr),
               NilObjectException);
}

// Each shared caption answers its English text without a translation, and a
// translation registered under its own key, looked up again at every call.
TEST(EffectModuleSharedConstants, EnglishTextsAndTranslationsUnderTheirOwnKeys) {
  namespace C = EffectModuleSharedConstants;
  struct Row {
    std::string (*constant)(const std::string&);
    const char* name;
    const char* english;
  };
  const Row rows[] = {
      {C::kbackColor, "kbackColor", "Back Color:"},
      {C::kColor, "kColor", "Color:"},
      {C::kDropShadow, "kDropShadow", "Drop Shadow"},
      {C::kShape, "kShape", "Shape:"},
      {C::kOpacity, "kOpacity", "Opacity:"},
      {C::kAngle, "kAngle", "Angle:"},
      {C::kRadius, "kRadius", "Radius:"},
      {C::kBlur, "kBlur", "Blur:"},
      {C::kDiameter, "kDiameter", "Diameter:"},
      {C::kStrength, "kStrength", "Strength:"},
      {C::kThreshold, "kThreshold", "Threshold:"},
      {C::kRandom, "kRandom", "Random"},
      {C::kShapeNameSquares, "kShapeNameSquares", "Square"},
      {C::kShapeNameRoundedSquares, "kShapeNameRoundedSquares", "Rounded Square"},
      {C::kShapeNameCircles, "kShapeNameCircles", "Oval"},
      {C::kShapeNameFlower, "kShapeNameFlower", "Flower"},
      {C::kShapeNameHeart, "kShapeNameHeart", "Heart"},
      {C::kEffect, "kEffect", "Effect:"},
      {C::kNone, "kNone", "None"},
      {C::kQuantity, "kQuantity", "Quantity:"},
      {C::kMaxSize, "kMaxSize", "Max Size:"},
      {C::kuseFocalPoint, "kuseFocalPoint", "Use a Focal Point"},
  };
  Localization::ClearTexts();
  for (const Row& r : rows)
    EXPECT_EQ(r.constant(""), r.english) << r.name;
  Localization::SetCurrentLanguage("de");
  for (const Row& r : rows)
    Localization::SetText("de", std::string("EffectModuleSharedConstants.") + r.name,
                          std::string("de ") + r.name);
  for (const Row& r : rows) {
    EXPECT_EQ(r.constant(""), std::string("de ") + r.name);
    EXPECT_EQ(r.constant("en"), r.english) << r.name;
  }
  Localization::SetCurrentLanguage("en");
  Localization::ClearTexts();
}

TEST(CITools, BlurKeepsTheSizeAtTheOriginAndBlendMixes) {
  auto p = Picture::Create(30, 20);
  p->image().fill(makePixel(50, 60, 70));
  auto blurred = CITools::GausianBlur(CIImage::FromPicture(p, 5, 7), 4);
  EXPECT_EQ(blurred->Extent().origin.x, 0);
  EXPECT_EQ(blurred->Extent().size.width, 30);
  EXPECT_EQ(blurred->RenderPicture(0, 0, false)->constScanLine(0)[0], makePixel(50, 60, 70));
  auto other = Picture::Create(30, 20);
  auto fg = CIImage::FromPicture(p), bg = CIImage::FromPicture(other);
  EXPECT_EQ(CITools::CIBlend(fg, bg, 1)->RenderPicture(0, 0, false)->constScanLine(0)[0],
            makePixel(50, 60, 70));
  EXPECT_EQ(CITools::CIBlend(fg, bg, 0)->RenderPicture(0, 0, false)->constScanLine(0)[0],
            makePixel(0, 0, 0));
  EXPECT_FALSE(CITools::isFilterAvailable("CINoSuchFilter"));
  EXPECT_TRUE(CITools::Vibrance(fg, 0.5f));
}
