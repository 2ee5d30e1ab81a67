// The HDR helper's routines, which the program registers but never binds:
// bound here by their declarations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PluginTestSupport.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/MemoryBlock.h"
#include "plugins/imageops/host/ImageOperations.h"
#include "plugins/imageops/host/PluginCall.h"
#include "plugins/imageops/host/PluginHost.h"

using namespace PluginTest;

namespace {

class HDRHelper : public ::testing::Test {
protected:
  void SetUp() override {
    const PluginLibraryRef& lib = PluginHost::Entries().libraries[0];
    toPicture_ = reinterpret_cast<PDObject (*)(int32_t, int32_t, PDObject)>(
        lib->Lookup("HDRDataToRBPicture( width as Integer, height as Integer, data as MemoryBlock "
                    ") as Picture"));
    autoContrast_ = reinterpret_cast<void (*)(PDObject, PDObject)>(
        lib->Lookup("HDRAutoContrast( data as MemoryBlock, rvalue as MemoryBlock )"));
    ASSERT_TRUE(toPicture_ && autoContrast_);
  }
  PictureRef ToPicture(int w, int h, const MemoryBlockRef& data) {
    PluginCall call;
    return call.Result<Picture>(toPicture_(w, h, call.Hold(data)));
  }
  void AutoContrast(const MemoryBlockRef& data, const MemoryBlockRef& result) {
    PluginCall call;
    autoContrast_(call.Hold(data), call.Hold(result));
    call.Finish();
  }
  static MemoryBlockRef Floats(std::initializer_list<float> values) {
    auto m = MemoryBlock::Create(values.size() * 4);
    m->LittleEndian = false;
    size_t i = 0;
    for (float v : values)
      m->SingleValue(4 * i++, v);
    return m;
  }
  static float FloatAt(const MemoryBlockRef& m, size_t i) {
    m->LittleEndian = false;
    return m->SingleValue(4 * i);
  }

  PDObject (*toPicture_)(int32_t, int32_t, PDObject) = nullptr;
  void (*autoContrast_)(PDObject, PDObject) = nullptr;
};

TEST_F(HDRHelper, FloatsTimes255KeepTheirLowEightBits) {
  // 1.5 * 255 = 382.5 -> 382 -> 126; -1 * 255 -> 1 (low bits of -255).
  auto r = ToPicture(2, 1, Floats({1.0f, 1.5f, 0.5f, 0.0f, -1.0f, NAN, INFINITY, 0.0f}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Depth(), 32);
  EXPECT_EQ(RGBAt(*r, 0, 0), makePixel(255, 126, 127) & 0xFFFFFFu);
  EXPECT_EQ(RGBAt(*r, 1, 0), makePixel(1, 0, 0) & 0xFFFFFFu);
}

TEST_F(HDRHelper, ShortDataIsRefused) {
  EXPECT_FALSE(ToPicture(2, 1, Floats({1, 1, 1, 1, 1, 1, 1})));
  EXPECT_FALSE(ToPicture(1, 1, MemoryBlock::Create(0)));
  EXPECT_FALSE(ToPicture(0, 1, Floats({1, 1, 1, 1})));
  EXPECT_FALSE(ToPicture(1, 1, nullptr));
  EXPECT_TRUE(ToPicture(1, 1, Floats({1, 1, 1, 1, 1})));
}

TEST_F(HDRHelper, AutoContrastOfNothing) {
  auto result = MemoryBlock::Create(12);
  AutoContrast(MemoryBlock::Create(0), result);
  EXPECT_EQ(result->SingleValue(0), 0.0f);
  EXPECT_EQ(result->SingleValue(4), 7000.0f);
  EXPECT_EQ(result->SingleValue(8), 1.0f / (0.0f - 7000.0f));
}

TEST_F(HDRHelper, AutoContrastStretchesThePixelMeansOverZeroToOne) {
  auto data = Floats({0.2f, 0.2f, 0.2f, 5.0f, 0.6f, 0.9f, 1.2f, -3.0f, 0.5f, 0.5f, 0.5f, 0.5f});
  auto result = MemoryBlock::Create(12);
  AutoContrast(data, result);
  EXPECT_FLOAT_EQ(result->SingleValue(0), 0.9f);
  EXPECT_FLOAT_EQ(result->SingleValue(4), 0.2f);
  EXPECT_FLOAT_EQ(result->SingleValue(8), 1 / 0.7f);
  EXPECT_EQ(FloatAt(data, 0), 0.0f); // the least mean
  EXPECT_EQ(FloatAt(data, 3), 1.0f); // alpha too, cut at 1
  EXPECT_EQ(FloatAt(data, 7), 0.0f); // and at 0
  EXPECT_FLOAT_EQ(FloatAt(data, 4), 0.4f / 0.7f);
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_GE(FloatAt(data, i), 0.0f);
    EXPECT_LE(FloatAt(data, i), 1.0f);
  }
}

TEST_F(HDRHelper, AutoContrastRefusesBlocksItCannotUseWhole) {
  auto data = Floats({0.2f, 0.4f, 0.6f, 1, 0.1f});
  auto before = data->bytes();
  auto result = MemoryBlock::Create(12);
  AutoContrast(data, result);
  EXPECT_EQ(data->bytes(), before);
  auto whole = Floats({0.2f, 0.4f, 0.6f, 1});
  auto wholeBefore = whole->bytes();
  AutoContrast(whole, MemoryBlock::Create(11));
  EXPECT_EQ(whole->bytes(), wholeBefore);
}

TEST_F(HDRHelper, EqualMeansGiveOneAtAndAboveAndZeroBelow) {
  auto data = Floats({0.5f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f, 0.5f, 2.0f});
  auto result = MemoryBlock::Create(12);
  AutoContrast(data, result);
  EXPECT_EQ(FloatAt(data, 0), 1.0f);
  EXPECT_EQ(FloatAt(data, 3), 0.0f);
  EXPECT_EQ(FloatAt(data, 7), 1.0f);
}

TEST(PictureToCGImage, GivesACopyWithOneReferenceForTheCaller) {
  auto p = Pattern(3, 2);
  intptr_t handle = PictureToCGImage(p);
  ASSERT_NE(handle, 0);
  auto image = reinterpret_cast<CGImageRef>(handle);
  EXPECT_EQ(CFGetRetainCount(image), 1);
  EXPECT_EQ(CGImageGetWidth(image), 3u);
  EXPECT_EQ(CGImageGetHeight(image), 2u);
  EXPECT_EQ(PluginServices::ReferenceCount(HandleOf(p)), 0);
  // The picture changing later leaves the image as it was.
  const Pixel32 before = RGBAt(*p, 1, 1);
  p->scanLine(1)[1] = makePixel(1, 2, 3);
  QImage pixels = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(pixels.pixel(1, 1) & 0xFFFFFFu, before);
  EXPECT_EQ(qAlpha(pixels.pixel(1, 1)), 255);
  CGImageRelease(image);
}

TEST(PictureToCGImage, TheMaskBecomesAlpha) {
  auto p = Pattern(2, 1);
  auto mask = Filled(2, 1, makePixel(255, 255, 255));
  mask->scanLine(0)[0] = makePixel(0, 0, 0);
  p->SetMask(mask);
  auto image = reinterpret_cast<CGImageRef>(PictureToCGImage(p));
  ASSERT_TRUE(image);
  QImage pixels = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(pixels.pixel(1, 0)), 0);
  CGImageRelease(image);
}

TEST(PictureToCGImage, NoPictureGivesZero) {
  EXPECT_EQ(PictureToCGImage(nullptr), 0);
}

} // namespace
