#include <gtest/gtest.h>

#include "platform/coreimage/CIFilter.h"

namespace {

PictureRef filled(int w, int h, Pixel32 p) {
  auto pic = Picture::Create(w, h);
  pic->image().fill(p);
  return pic;
}

Pixel32 at(const CIImageRef& image, int x = 0, int y = 0) {
  return image->RenderPicture(0, 0, false)->constScanLine(y)[x] | 0xFF000000u;
}

CIFilterRef filter(const char* name,
                   std::initializer_list<std::pair<const char*, Variant>> inputs) {
  auto f = CIFilter::FilterWithName(name);
  EXPECT_TRUE(f) << name;
  for (const auto& [key, value] : inputs)
    f->SetValue(key, value);
  return f;
}

CIImageRef image(Pixel32 p, int w = 2, int h = 2) {
  return CIImage::FromPicture(filled(w, h, p));
}

} // namespace

TEST(CoreImageFilters, ColorControlsSaturationZeroGivesRec709Luma) {
  auto red = image(makePixel(255, 0, 0));
  EXPECT_EQ(
      at(filter("CIColorControls", {{"inputImage", red}, {"inputSaturation", 0.0}})->outputImage()),
      makePixel(54, 54, 54));
  EXPECT_EQ(at(filter("CIColorControls",
                      {{"inputImage", image(makePixel(0, 255, 0))}, {"inputSaturation", 0.0}})
                   ->outputImage()),
            makePixel(182, 182, 182));
}

TEST(CoreImageFilters, ColorControlsDefaultsChangeNothingAndBrightnessAndContrastFollow) {
  auto p = image(makePixel(100, 150, 191));
  EXPECT_EQ(at(filter("CIColorControls", {{"inputImage", p}})->outputImage()),
            makePixel(100, 150, 191));
  EXPECT_EQ(
      at(filter("CIColorControls", {{"inputImage", p}, {"inputBrightness", 0.2}})->outputImage()),
      makePixel(151, 201, 242));
  EXPECT_EQ(
      at(filter("CIColorControls", {{"inputImage", p}, {"inputContrast", 2.0}})->outputImage()),
      makePixel(73, 173, 255));
}

TEST(CoreImageFilters, OverlayLaysTheInputOverTheBackground) {
  auto out =
      filter("CIOverlayBlendMode", {{"inputImage", image(makePixel(100, 150, 200))},
                                    {"inputBackgroundImage", image(makePixel(200, 100, 50))}})
          ->outputImage();
  EXPECT_EQ(at(out, 1, 1), makePixel(188, 118, 78));
  EXPECT_FALSE(
      filter("CIOverlayBlendMode", {{"inputImage", image(makePixel(1, 1, 1))}})->outputImage());
}

TEST(CoreImageFilters, AdditionAddsAndStopsAtWhite) {
  auto out =
      filter("CIAdditionCompositing", {{"inputImage", image(makePixel(200, 10, 0))},
                                       {"inputBackgroundImage", image(makePixel(100, 20, 0))}})
          ->outputImage();
  EXPECT_EQ(at(out), makePixel(255, 30, 0));
}

TEST(CoreImageFilters, BlendWithAPictureMaskTakesTheInputWhereTheMaskIsWhite) {
  auto mask = Picture::Create(2, 1);
  mask->scanLine(0)[0] = makePixel(255, 255, 255);
  mask->scanLine(0)[1] = makePixel(0, 0, 0);
  auto out =
      filter("CIBlendWithMask", {{"inputImage", image(makePixel(10, 20, 30), 2, 1)},
                                 {"inputBackgroundImage", image(makePixel(90, 80, 70), 2, 1)},
                                 {"inputMaskImage", CIImage::FromPicture(mask)}})
          ->outputImage();
  EXPECT_EQ(at(out, 0), makePixel(10, 20, 30));
  EXPECT_EQ(at(out, 1), makePixel(90, 80, 70));
}

// The two-image filters read pictures placed at their frame as they are and
// write a picture of their own: their inputs, the same image twice among
// them, stay as they were.
TEST(CoreImageFilters, TwoImageFiltersLeaveTheirInputPicturesAlone) {
  const PictureRef a = filled(3, 2, makePixel(200, 10, 100)),
                   b = filled(3, 2, makePixel(40, 20, 30));
  auto mask = Picture::Create(3, 2);
  mask->image().fill(makePixel(51, 51, 51));
  const CIImageRef ia = CIImage::FromPicture(a), ib = CIImage::FromPicture(b);
  struct Case {
    const char* name;
    CIImageRef input, background;
    Pixel32 want;
  } cases[] = {
      {"CIAdditionCompositing", ia, ib, makePixel(240, 30, 130)},
      {"CIAdditionCompositing", ia, ia, makePixel(255, 20, 200)},
      {"CIBlendWithMask", ia, ib, makePixel(72, 18, 44)},
      {"CIBlendWithMask", ib, ib, makePixel(40, 20, 30)},
      {"CIOverlayBlendMode", ia, ib, makePixel(63, 2, 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto out = filter(c.name, {{"inputImage", c.input},
                               {"inputBackgroundImage", c.background},
                               {"inputMaskImage", CIImage::FromPicture(mask)}})
                   ->outputImage();
    EXPECT_EQ(at(out, 2, 1), c.want);
    EXPECT_NE(out->pixels(), a);
    EXPECT_NE(out->pixels(), b);
    EXPECT_EQ(a->constScanLine(1)[2] | 0xFF000000u, makePixel(200, 10, 100));
    EXPECT_EQ(b->constScanLine(1)[2] | 0xFF000000u, makePixel(40, 20, 30));
  }
}

TEST(CoreImageFilters, UnsharpMaskAddsTheDifferenceFromTheBlur) {
  auto step = Picture::Create(40, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 40; ++x)
      step->scanLine(y)[x] = x < 20 ? makePixel(50, 50, 50) : makePixel(150, 150, 150);
  auto in = CIImage::FromPicture(step);
  auto sharp =
      filter("CIUnsharpMask", {{"inputImage", in}, {"inputRadius", 3.0}, {"inputIntensity", 1.0}})
          ->outputImage();
  EXPECT_LT(red(at(sharp, 19)), 50) << "the dark side of the edge gets darker";
  EXPECT_GT(red(at(sharp, 20)), 150) << "the bright side brighter";
  EXPECT_EQ(red(at(sharp, 0)), 50) << "far from the edge nothing changes";
  for (auto [radius, intensity] : {std::pair{0.0, 1.0}, {3.0, 0.0}}) {
    auto same = filter("CIUnsharpMask",
                       {{"inputImage", in}, {"inputRadius", radius}, {"inputIntensity", intensity}})
                    ->outputImage();
    EXPECT_EQ(at(same, 19), makePixel(50, 50, 50));
    EXPECT_EQ(at(same, 20), makePixel(150, 150, 150));
  }
}
