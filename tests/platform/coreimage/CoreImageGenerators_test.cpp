#include <gtest/gtest.h>

#include <cmath>

#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIVector.h"
#include "platform/coreimage/NSAffineTransform.h"
#include "platform/imagekit/BlendEffect.h"

namespace {

CIImageRef noise() {
  return CIFilter::FilterWithName("CIRandomGenerator")->outputImage();
}

CIImageRef crop(const CIImageRef& in, float x, float y, float w, float h) {
  auto f = CIFilter::FilterWithName("CICrop");
  f->SetValue("inputImage", in);
  f->SetValue("inputRectangle", CIVector::Create(x, y, w, h));
  return f->outputImage();
}

CIImageRef scaled(const CIImageRef& in, float k) {
  auto t = NSAffineTransform::Create();
  t->Matrix.a = t->Matrix.d = k;
  auto f = CIFilter::FilterWithName("CIAffineTransform");
  f->SetValue("inputImage", in);
  f->SetValue("inputTransform", t);
  return f->outputImage();
}

} // namespace

TEST(CoreImageGenerators, RandomNoiseIsInfiniteTheSameEveryRenderAndEvenlySpread) {
  CIImageRef a = noise(), b = noise();
  EXPECT_TRUE(a->IsInfinite());
  EXPECT_FALSE(a->RenderPicture(0, 0, false)); // nothing finite to render
  PictureRef pa = crop(a, 0, 0, 128, 128)->RenderPicture(0, 0, false);
  PictureRef pb = crop(b, 0, 0, 128, 128)->RenderPicture(0, 0, false);
  ASSERT_EQ(pa->Width(), 128);
  double sum[3] = {0, 0, 0};
  int equalNeighbours = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const Pixel32 p = pa->constScanLine(y)[x];
      ASSERT_EQ(p, pb->constScanLine(y)[x]);
      sum[0] += red(p);
      sum[1] += green(p);
      sum[2] += blue(p);
      if (x > 0 && p == pa->constScanLine(y)[x - 1])
        ++equalNeighbours;
    }
  for (double s : sum)
    EXPECT_NEAR(s / (128 * 128), 127.5, 3);
  EXPECT_LT(equalNeighbours, 3);
  // A region elsewhere is other noise, and a region is the same wherever it is cut from.
  PictureRef shifted = crop(a, 1, 0, 127, 128)->RenderPicture(0, 0, false);
  EXPECT_EQ(shifted->constScanLine(5)[0], pa->constScanLine(5)[1]);
  EXPECT_NE(shifted->constScanLine(5)[0], pa->constScanLine(5)[0]);
}

TEST(CoreImageGenerators, ScalingACropFramesTheScaledExtent) {
  CIImageRef quarter = scaled(crop(noise(), 0, 0, 400, 200), 0.25f);
  ASSERT_FALSE(quarter->IsInfinite());
  EXPECT_FLOAT_EQ(quarter->Extent().size.width, 100);
  EXPECT_FLOAT_EQ(quarter->Extent().size.height, 50);
  PictureRef out = quarter->RenderPicture(0, 0, false);
  ASSERT_EQ(out->Width(), 100);
  ASSERT_EQ(out->Height(), 50);
  // The identity hands the input back; a singular transform fails.
  CIImageRef in = crop(noise(), 0, 0, 8, 8);
  EXPECT_EQ(scaled(in, 1), in);
  EXPECT_FALSE(scaled(in, 0));
}

TEST(CoreImageGenerators, AffineScaleOfAPictureSamplesBilinearly) {
  auto p = Picture::Create(2, 2);
  for (int y = 0; y < 2; ++y) {
    p->scanLine(y)[0] = makePixel(0, 0, 0);
    p->scanLine(y)[1] = makePixel(200, 200, 200);
  }
  PictureRef out = scaled(CIImage::FromPicture(p), 2)->RenderPicture(0, 0, false);
  ASSERT_EQ(out->Width(), 4);
  // Output centres 1.5 and 2.5 map back to 0.25 and 0.75 (rows alike 1 and 2).
  EXPECT_EQ(red(out->constScanLine(1)[1]), 50);
  EXPECT_EQ(red(out->constScanLine(2)[2]), 150);
  // A finite computed image gives its pixels to filters that need them.
  EXPECT_TRUE(scaled(CIImage::FromPicture(p), 2)->pixels());
}

TEST(CoreImageGenerators, SoftLightBlendsTheInputOverTheBackgroundWhereItHasPixels) {
  auto photo = Picture::Create(4, 4);
  photo->image().fill(makePixel(200, 100, 50));
  auto top = Picture::Create(2, 4);
  top->image().fill(makePixel(100, 150, 200));
  auto f = CIFilter::FilterWithName("CISoftLightBlendMode");
  f->SetValue("inputBackgroundImage", CIImage::FromPicture(photo));
  f->SetValue("inputImage", CIImage::FromPicture(top));
  PictureRef out = f->outputImage()->RenderPicture(0, 0, false);
  ASSERT_EQ(out->Width(), 4);
  EXPECT_EQ(out->constScanLine(1)[0], makePixel(191, 111, 86)); // the soft light check value
  EXPECT_EQ(out->constScanLine(1)[3], makePixel(200, 100, 50)); // no input there
  // Noise over a photo: the photo's frame, every pixel soft-lit by its noise pixel.
  f->SetValue("inputImage", noise());
  PictureRef noisy = f->outputImage()->RenderPicture(0, 0, false);
  PictureRef n = crop(noise(), 0, 0, 4, 4)->RenderPicture(0, 0, false);
  EXPECT_EQ(noisy->constScanLine(2)[2],
            ImageKit::BlendPixel(makePixel(200, 100, 50), n->constScanLine(2)[2], 8, 1));
}
