#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"

namespace {

PictureRef Flat(int w, int h, int r, int g, int b) {
  auto p = Picture::Create(w, h);
  p->image().fill(makePixel(r, g, b));
  return p;
}

PictureRef Screen(const std::string& name, const PictureRef& in, double width = 6, double angle = 0,
                  double sharpness = 0.7) {
  CIFilterRef f = CIFilter::FilterWithName(name);
  EXPECT_TRUE(f) << name;
  if (!f)
    return nullptr;
  f->SetDefaults();
  f->SetValue("inputImage", CIImage::FromPicture(in));
  f->SetValue("inputWidth", width);
  f->SetValue("inputSharpness", sharpness);
  if (name != "CICircularScreen")
    f->SetValue("inputAngle", angle);
  CIImageRef out = f->outputImage();
  return out ? out->RenderPicture(0, 0, false) : nullptr;
}

double MeanRed(const Picture& p) {
  double sum = 0;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      sum += red(p.constScanLine(y)[x]);
  return sum / (255.0 * p.Width() * p.Height());
}

const char* const kMono[] = {"CIDotScreen", "CIHatchedScreen", "CICircularScreen"};

} // namespace

TEST(HalftoneScreens, PaperAndFullInkStayAsTheyAre) {
  for (const char* name :
       {"CIDotScreen", "CIHatchedScreen", "CICircularScreen", "CICMYKHalftone"}) {
    PictureRef white = Screen(name, Flat(40, 30, 255, 255, 255));
    ASSERT_TRUE(white) << name;
    EXPECT_EQ(white->Width(), 40);
    EXPECT_EQ(white->Height(), 30);
    EXPECT_DOUBLE_EQ(MeanRed(*white), 1.0) << name;
    PictureRef black = Screen(name, Flat(40, 30, 0, 0, 0));
    EXPECT_LT(MeanRed(*black), 0.02) << name;
  }
}

TEST(HalftoneScreens, InkCoverageFollowsTheTone) {
  for (const char* name : kMono) {
    double previous = -1;
    for (int tone : {32, 96, 128, 160, 224}) {
      const double paper = MeanRed(*Screen(name, Flat(120, 120, tone, tone, tone), 20, 0.2, 0.95));
      EXPECT_GT(paper, previous) << name << " tone " << tone;
      previous = paper;
      if (tone == 128) {
        EXPECT_NEAR(paper, 0.5, 0.06) << name;
      }
    }
  }
}

TEST(HalftoneScreens, HatchLinesRunAlongTheAngleWithThePeriodOfTheWidth) {
  PictureRef flat = Screen("CIHatchedScreen", Flat(48, 48, 128, 128, 128), 8, 0, 1);
  // Angle 0: each row is one value, and rows repeat every 8 pixels.
  for (int y = 0; y < 40; ++y) {
    const Pixel32 first = flat->constScanLine(y)[0];
    for (int x = 1; x < 48; ++x)
      ASSERT_EQ(flat->constScanLine(y)[x], first) << x << "," << y;
    EXPECT_EQ(flat->constScanLine(y + 8)[0], first) << y;
  }
  EXPECT_NE(flat->constScanLine(0)[0], flat->constScanLine(4)[0]);
  // A quarter turn makes the lines vertical.
  PictureRef turned =
      Screen("CIHatchedScreen", Flat(48, 48, 128, 128, 128), 8, std::numbers::pi / 2, 1);
  for (int x = 0; x < 48; ++x)
    for (int y = 1; y < 48; ++y)
      ASSERT_NEAR(red(turned->constScanLine(y)[x]), red(turned->constScanLine(0)[x]), 1);
}

TEST(HalftoneScreens, RingsCentreOnTheCentreInput) {
  CIFilterRef f = CIFilter::FilterWithName("CICircularScreen");
  f->SetValue("inputImage", CIImage::FromPicture(Flat(41, 41, 128, 128, 128)));
  f->SetValue("inputCenter", CIVector::Create(20.5f, 20.5f, 0, 0));
  f->SetValue("inputWidth", 7.0);
  PictureRef out = f->outputImage()->RenderPicture(0, 0, false);
  // The centre pixel (20, 20) has the same neighbours in every direction.
  for (int d = 1; d <= 20; ++d) {
    const Pixel32 right = out->constScanLine(20)[20 + d];
    EXPECT_EQ(out->constScanLine(20)[20 - d], right) << d;
    EXPECT_EQ(out->constScanLine(20 + d)[20], right) << d;
    EXPECT_EQ(out->constScanLine(20 - d)[20], right) << d;
  }
}

TEST(HalftoneScreens, DotScreenIsBlackAndWhiteOfAColourPhoto) {
  PictureRef out = Screen("CIDotScreen", Flat(30, 30, 200, 40, 90), 6, 0.3, 1);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const Pixel32 p = out->constScanLine(y)[x];
      ASSERT_EQ(red(p), green(p));
      ASSERT_EQ(red(p), blue(p));
    }
}

TEST(HalftoneScreens, CMYKPrintsOnlyTheInksOfTheColour) {
  // Pure cyan: only the cyan screen prints, so green and blue stay paper.
  PictureRef cyan = Screen("CICMYKHalftone", Flat(40, 40, 0, 255, 255));
  double inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const Pixel32 p = cyan->constScanLine(y)[x];
      ASSERT_EQ(green(p), 255);
      ASSERT_EQ(blue(p), 255);
      inked += red(p) < 128;
    }
  EXPECT_GT(inked, 40 * 40 * 0.8);
}

TEST(HalftoneScreens, CMYKGreyComponentReplacementPrintsGreyInBlack) {
  auto run = [](double gcr, double ucr) {
    CIFilterRef f = CIFilter::FilterWithName("CICMYKHalftone");
    f->SetValue("inputImage", CIImage::FromPicture(Flat(60, 60, 128, 128, 128)));
    f->SetValue("inputGCR", gcr);
    f->SetValue("inputUCR", ucr);
    return f->outputImage()->RenderPicture(0, 0, false);
  };
  auto coloured = [](const PictureRef& p) {
    int n = 0;
    for (int y = 0; y < p->Height(); ++y)
      for (int x = 0; x < p->Width(); ++x) {
        const Pixel32 c = p->constScanLine(y)[x];
        n += red(c) != green(c) || green(c) != blue(c);
      }
    return n;
  };
  // All of the grey moved to black ink: every pixel is neutral.
  EXPECT_EQ(coloured(run(1, 1)), 0);
  // No replacement: the three colour screens, at their own angles, leave colour fringes.
  EXPECT_GT(coloured(run(0, 0)), 100);
}

TEST(HalftoneScreens, OutputKeepsTheInputPlacementAndAnInfiniteInputGivesNothing) {
  CIFilterRef f = CIFilter::FilterWithName("CIDotScreen");
  f->SetValue("inputImage", CIImage::FromPicture(Flat(10, 12, 90, 90, 90), 5, 7));
  f->SetValue("inputWidth", 0.0); // narrower than a pixel counts as one
  CIImageRef out = f->outputImage();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Extent().origin.x, 5);
  EXPECT_EQ(out->Extent().origin.y, 7);
  EXPECT_EQ(out->Extent().size.width, 10);
  EXPECT_EQ(out->Extent().size.height, 12);
  f->SetValue("inputImage", CIImage::Constant(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(f->outputImage());
}
