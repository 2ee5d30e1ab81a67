#include <gtest/gtest.h>

#include "platform/coreimage/CIColor.h"
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"

TEST(CoreImage, RegistryKnowsTheFiltersAndCanHideOne) {
  for (const char* name : {"CIAffineClamp", "CIGaussianBlur", "CICrop", "CIConstantColorGenerator",
                           "CIBlendWithMask", "CIVibrance"})
    EXPECT_TRUE(CIFilter::FilterWithName(name)) << name;
  EXPECT_FALSE(CIFilter::FilterWithName("CINoSuchFilter"));
  CIFilter::SetHiddenForTesting("CIVibrance", true);
  EXPECT_FALSE(CIFilter::FilterWithName("CIVibrance"));
  CIFilter::SetHiddenForTesting("CIVibrance", false);
  EXPECT_TRUE(CIFilter::FilterWithName("CIVibrance"));
}

TEST(CoreImage, CropOfAClampedImageReplicatesTheEdges) {
  auto p = Picture::Create(2, 2);
  p->image().fill(makePixel(10, 20, 30));
  auto clamp = CIFilter::FilterWithName("CIAffineClamp");
  clamp->SetValue("inputImage", CIImage::FromPicture(p));
  auto crop = CIFilter::FilterWithName("CICrop");
  crop->SetValue("inputImage", clamp->outputImage());
  crop->SetValue("inputRectangle", CIVector::Create(-1, -1, 4, 4));
  PictureRef out = crop->outputImage()->RenderPicture(0, 0, false);
  ASSERT_EQ(out->Width(), 4);
  EXPECT_EQ(out->constScanLine(0)[0], makePixel(10, 20, 30));
}

TEST(CoreImage, BlendWithAConstantMaskMixes) {
  auto a = Picture::Create(2, 2), b = Picture::Create(2, 2);
  a->image().fill(makePixel(200, 200, 200));
  b->image().fill(makePixel(0, 100, 0));
  auto gen = CIFilter::FilterWithName("CIConstantColorGenerator");
  gen->SetValue("inputColor", CIColor::Create(0.5f, 0.5f, 0.5f, 1));
  auto blend = CIFilter::FilterWithName("CIBlendWithMask");
  blend->SetValue("inputImage", CIImage::FromPicture(a));
  blend->SetValue("inputBackgroundImage", CIImage::FromPicture(b));
  blend->SetValue("inputMaskImage", gen->outputImage());
  PictureRef out = blend->outputImage()->RenderPicture(0, 0, false);
  EXPECT_NEAR(red(out->constScanLine(1)[1]), 100, 1);
  EXPECT_NEAR(green(out->constScanLine(1)[1]), 150, 1);
}

TEST(CoreImage, VibranceLeavesGreyAloneAndZeroChangesNothing) {
  auto p = Picture::Create(1, 2);
  p->scanLine(0)[0] = makePixel(120, 120, 120);
  p->scanLine(1)[0] = makePixel(150, 100, 90);
  auto v = CIFilter::FilterWithName("CIVibrance");
  v->SetValue("inputImage", CIImage::FromPicture(p));
  v->SetValue("inputAmount", 0.0);
  EXPECT_EQ(v->outputImage()->RenderPicture(0, 0, false)->constScanLine(1)[0],
            makePixel(150, 100, 90));
  v->SetValue("inputAmount", 1.0);
  PictureRef out = v->outputImage()->RenderPicture(0, 0, false);
  EXPECT_EQ(out->constScanLine(0)[0], makePixel(120, 120, 120));
  EXPECT_LT(blue(out->constScanLine(1)[0]), 90) << "saturation rises";
}
