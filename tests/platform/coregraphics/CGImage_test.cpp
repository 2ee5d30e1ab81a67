#include <gtest/gtest.h>

#include <vector>

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGImage.h"

namespace {

struct Released {
  int calls = 0;
};

void OnRelease(void* info, const void*, size_t) {
  ++static_cast<Released*>(info)->calls;
}

// The colour of (x, y) as 0xAARRGGBB (straight alpha).
uint32_t Argb(CGImageRef image, int x, int y) {
  const QImage q = CGImageGetQImage(image).convertToFormat(QImage::Format_ARGB32);
  return q.pixel(x, y);
}

struct Case {
  const char* name;
  std::vector<uint8_t> bytes; // one pixel
  size_t bpc, bpp;
  CGColorSpaceRef (*space)();
  CGBitmapInfo info;
  uint32_t argb;
};

class Layouts : public ::testing::TestWithParam<Case> {};

TEST_P(Layouts, ReadTheSamplesWhereTheLayoutPutsThem) {
  const Case& c = GetParam();
  CGDataProviderRef p =
      CGDataProviderCreateWithData(nullptr, c.bytes.data(), c.bytes.size(), nullptr);
  CGColorSpaceRef s = c.space();
  CGImageRef image = CGImageCreate(1, 1, c.bpc, c.bpp, c.bytes.size(), s, c.info, p, nullptr, false,
                                   kCGRenderingIntentDefault);
  ASSERT_TRUE(image) << c.name;
  EXPECT_EQ(CGImageGetBitsPerPixel(image), c.bpp);
  EXPECT_EQ(CGImageGetAlphaInfo(image), c.info & kCGBitmapAlphaInfoMask);
  const uint32_t got = Argb(image, 0, 0);
  for (int shift : {0, 8, 16, 24}) {
    const int d = int((got >> shift) & 0xFF) - int((c.argb >> shift) & 0xFF);
    EXPECT_LE(std::abs(d), 1) << c.name << std::hex << " got " << got;
  }
  CGImageRelease(image);
  CGColorSpaceRelease(s);
  CGDataProviderRelease(p);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(
        Case{"rgba",
             {10, 20, 30, 255},
             8,
             32,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaLast,
             0xFF0A141E},
        Case{"argb premultiplied",
             {128, 64, 32, 16},
             8,
             32,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaPremultipliedFirst,
             0x80804020},
        Case{"bgra little",
             {30, 20, 10, 255},
             8,
             32,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaFirst | kCGBitmapByteOrder32Little,
             0xFF0A141E},
        Case{"xrgb skip",
             {0, 10, 20, 30},
             8,
             32,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaNoneSkipFirst,
             0xFF0A141E},
        Case{"rgb 24",
             {10, 20, 30},
             8,
             24,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaNone,
             0xFF0A141E},
        Case{"grey", {200}, 8, 8, CGColorSpaceCreateDeviceGray, kCGImageAlphaNone, 0xFFC8C8C8},
        Case{"rgb 16 big",
             {0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00},
             16,
             48,
             CGColorSpaceCreateDeviceRGB,
             kCGImageAlphaNone,
             0xFF0A141E},
        Case{"cmyk",
             {0, 255, 255, 0},
             8,
             32,
             CGColorSpaceCreateDeviceCMYK,
             kCGImageAlphaNone,
             0xFFFF0000}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return n;
    });

TEST(CGImage, RefusesLayoutsThatDoNotFit) {
  std::vector<uint8_t> px(16, 0);
  CGDataProviderRef p = CGDataProviderCreateWithData(nullptr, px.data(), px.size(), nullptr);
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  EXPECT_FALSE(CGImageCreate(2, 2, 8, 32, 4, rgb, kCGImageAlphaLast, p, nullptr, false, 0)); // row
  EXPECT_FALSE(CGImageCreate(2, 2, 8, 16, 8, rgb, kCGImageAlphaLast, p, nullptr, false, 0)); // bpp
  EXPECT_FALSE(CGImageCreate(2, 2, 7, 32, 8, rgb, kCGImageAlphaLast, p, nullptr, false, 0)); // bpc
  EXPECT_FALSE(CGImageCreate(2, 2, 8, 32, 8, rgb, kCGImageAlphaLast, nullptr, nullptr, false, 0));
  // Declared larger than the provider's bytes: the image exists but has no pixels.
  CGImageRef tooBig = CGImageCreate(4, 4, 8, 32, 16, rgb, kCGImageAlphaLast, p, nullptr, false, 0);
  ASSERT_TRUE(tooBig);
  EXPECT_TRUE(CGImageGetPixelBuffer(tooBig).isNull());
  CGImageRelease(tooBig);
  CGColorSpaceRelease(rgb);
  CGDataProviderRelease(p);
}

TEST(CGImage, ProviderBytesAreReleasedWithTheLastImage) {
  Released released;
  std::vector<uint8_t> px(4, 255);
  CGDataProviderRef p = CGDataProviderCreateWithData(&released, px.data(), px.size(), OnRelease);
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGImageRef image = CGImageCreate(
      1, 1, 8, 32, 4, rgb, kCGImageAlphaFirst | kCGBitmapByteOrder32Little, p, nullptr, false, 0);
  CGDataProviderRelease(p);
  CGImageRef copy = CGImageCreateCopy(image);
  auto view = std::make_unique<QImage>(CGImageGetQImage(copy));
  EXPECT_EQ(view->constBits(), px.data()); // no copy of the pixels
  CGImageRelease(image);
  CGImageRelease(copy);
  EXPECT_EQ(released.calls, 0); // the view still holds the bytes
  view.reset();
  EXPECT_EQ(released.calls, 1);
  CGColorSpaceRelease(rgb);
}

CGImageRef Quadrants() {
  QImage q(4, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      q.setPixel(x, y, qRgb(x * 60, y * 100, 7));
  return CGImageCreateWithQImage(q);
}

TEST(CGImage, CropTakesTheRectangleOfTheTopLeftPixelGrid) {
  CGImageRef image = Quadrants();
  CGImageRef part = CGImageCreateWithImageInRect(image, CGRect{{1, 1}, {2, 1}});
  ASSERT_TRUE(part);
  EXPECT_EQ(CGImageGetWidth(part), 2u);
  EXPECT_EQ(CGImageGetHeight(part), 1u);
  EXPECT_EQ(Argb(part, 0, 0), qRgb(60, 100, 7));
  CGImageRef clipped = CGImageCreateWithImageInRect(image, CGRect{{3, 0}, {10, 10}});
  EXPECT_EQ(CGImageGetWidth(clipped), 1u);
  EXPECT_EQ(CGImageCreateWithImageInRect(image, CGRect{{5, 5}, {2, 2}}), nullptr);
  CGImageRelease(clipped);
  CGImageRelease(part);
  CGImageRelease(image);
}

TEST(CGImage, MasksLetPaintInOrKeepItOut) {
  CGImageRef image = Quadrants();
  std::vector<uint8_t> samples = {0, 255, 128, 0, 0, 0, 0, 255};
  CGDataProviderRef p =
      CGDataProviderCreateWithData(nullptr, samples.data(), samples.size(), nullptr);
  CGImageRef stencil = CGImageMaskCreate(4, 2, 8, 8, 4, p, nullptr, false);
  CGImageRef stencilled = CGImageCreateWithMask(image, stencil);
  EXPECT_EQ(qAlpha(Argb(stencilled, 0, 0)), 255); // sample 0 paints
  EXPECT_EQ(qAlpha(Argb(stencilled, 1, 0)), 0);   // sample 255 keeps paint out
  EXPECT_NEAR(qAlpha(Argb(stencilled, 2, 0)), 127, 1);
  CGColorSpaceRef gray = CGColorSpaceCreateDeviceGray();
  CGImageRef grey = CGImageCreate(4, 2, 8, 8, 4, gray, kCGImageAlphaNone, p, nullptr, false, 0);
  CGImageRef alphaMasked = CGImageCreateWithMask(image, grey);
  EXPECT_EQ(qAlpha(Argb(alphaMasked, 0, 0)), 0);
  EXPECT_EQ(qAlpha(Argb(alphaMasked, 1, 0)), 255);
  for (CGImageRef i : {stencil, stencilled, grey, alphaMasked, image})
    CGImageRelease(i);
  CGColorSpaceRelease(gray);
  CGDataProviderRelease(p);
}

TEST(CGImage, MaskingColorsMakeTheRangeTransparent) {
  CGImageRef image = Quadrants();
  const CGFloat range[] = {50, 130, 0, 255, 0, 255}; // red 60 and 120
  CGImageRef masked = CGImageCreateWithMaskingColors(image, range);
  EXPECT_EQ(qAlpha(Argb(masked, 0, 0)), 255);
  EXPECT_EQ(qAlpha(Argb(masked, 1, 0)), 0);
  EXPECT_EQ(qAlpha(Argb(masked, 2, 1)), 0);
  EXPECT_EQ(qAlpha(Argb(masked, 3, 1)), 255);
  CGImageRelease(masked);
  CGImageRelease(image);
}

TEST(CGImage, DecodingImagesDecodeOnceOnFirstUse) {
  int decodes = 0;
  CGImageRef image = CGImageCreateDecoding(3, 2, PixelBuffer::Layout::Gray8, [&decodes] {
    ++decodes;
    PixelBuffer b = PixelBuffer::Allocate(3, 2, PixelBuffer::Layout::Gray8);
    for (int y = 0; y < 2; ++y)
      std::fill_n(b.mutableRow(y), 3, uint8_t(90));
    return b;
  });
  EXPECT_EQ(CGImageGetWidth(image), 3u);
  EXPECT_EQ(CGImageGetBitsPerPixel(image), 8u);
  EXPECT_EQ(decodes, 0);
  EXPECT_EQ(Argb(image, 2, 1), qRgb(90, 90, 90));
  EXPECT_EQ(Argb(image, 0, 0), qRgb(90, 90, 90));
  EXPECT_EQ(decodes, 1);
  CGImageRelease(image);
}

TEST(CGImage, FunctionsAreBoundByName) {
  auto* width = SystemLibraries::Bind<decltype(CGImageGetWidth)>("Carbon", "CGImageGetWidth");
  CGImageRef image = Quadrants();
  EXPECT_EQ(width(image), 4u);
  CGImageRelease(image);
  EXPECT_TRUE(SystemLibraries::IsFunctionAvailable("CGImageMaskCreate", "Carbon"));
  EXPECT_TRUE(SystemLibraries::IsFunctionAvailable("CGImageCreateWithMask", "Carbon"));
}

} // namespace
