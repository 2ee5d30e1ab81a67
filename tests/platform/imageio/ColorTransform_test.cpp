#include "platform/imageio/ColorTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/framework/ParallelRows.h"
#include "tests/support/ColorFixtures.h"

using Layout = PixelBuffer::Layout;
using Content = ColorTransform::Content;

namespace {

PixelBuffer Noise(int w, int h, Layout layout, unsigned seed) {
  PixelBuffer b = PixelBuffer::Allocate(w, h, layout);
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b.mutableRow(y);
    for (int i = 0; i < w * b.bytesPerPixel(); ++i)
      row[i] = uint8_t(random());
  }
  return b;
}

// Little CMS's own unoptimised conversion of one pixel, in floating point.
struct Exact {
  cmsHPROFILE in, out;
  cmsHTRANSFORM t;
  Exact(const std::string& from, const std::string& to) {
    in = cmsOpenProfileFromMem(from.data(), cmsUInt32Number(from.size()));
    out = cmsOpenProfileFromMem(to.data(), cmsUInt32Number(to.size()));
    t = cmsCreateTransform(in, TYPE_RGB_DBL, out, TYPE_RGB_DBL, INTENT_PERCEPTUAL,
                           cmsFLAGS_NOOPTIMIZE);
  }
  ~Exact() {
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
  }
  void operator()(const double rgb[3], double result[3]) const {
    cmsDoTransform(t, rgb, result, 1);
    for (int c = 0; c < 3; ++c)
      result[c] = std::clamp(result[c], 0.0, 1.0);
  }
};

TEST(ColorTransform, EightBitPixelsComeOutAsTheExactConversionRounds) {
  // A file's profile to the working space, and the working space to a
  // screen's profile whose curve is steepest near black.
  const struct {
    const char* name;
    std::string from, to;
  } pairs[] = {{"ProPhoto to sRGB", ColorFixtures::ProPhoto(), ""},
               {"sRGB to Adobe RGB", IccProfile::SRGB(), IccProfile::AdobeRGB()}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    const Exact exact(p.from, p.to.empty() ? IccProfile::SRGB() : p.to);
    auto t = ColorTransform::Get(p.from, p.to, Layout::BGRA8, Content::Colors, nullptr);
    ASSERT_TRUE(t);
    PixelBuffer in = Noise(64, 64, Layout::BGRA8, 1);
    // The first rows from the darkest corner of the cube.
    for (int y = 0; y < 8; ++y)
      for (int i = 0; i < 64 * 4; ++i)
        if (i % 4 != 3)
          in.mutableRow(y)[i] %= 8;
    PixelBuffer out = PixelBuffer::Allocate(64, 64, Layout::BGRA8);
    t->apply(in.data(), in.bytesPerRow(), out.mutableData(), out.bytesPerRow(), 64, 64);
    int worst = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint8_t* a = in.row(y) + x * 4;
        const uint8_t* q = out.row(y) + x * 4;
        const double rgb[3] = {a[2] / 255.0, a[1] / 255.0, a[0] / 255.0};
        double want[3];
        exact(rgb, want);
        for (int c = 0; c < 3; ++c)
          worst = std::max(worst, std::abs(int(q[2 - c]) - int(std::lround(want[c] * 255))));
        EXPECT_EQ(q[3], a[3]) << "alpha is kept";
      }
    EXPECT_LE(worst, 1);
  }
}

TEST(ColorTransform, TheWorkingSpaceNeedsNoTransform) {
  std::string why = "unset";
  EXPECT_FALSE(
      ColorTransform::ToWorkingSpace(IccProfile::SRGB(), Layout::BGRX8, Content::Colors, &why));
  EXPECT_EQ(why, "");
  EXPECT_FALSE(
      ColorTransform::ToWorkingSpace(IccProfile::SRGBGray(), Layout::Gray8, Content::Colors, &why));
  EXPECT_EQ(why, "");
}

TEST(ColorTransform, OneIsMadePerProfileAndLayout) {
  ColorTransform::ClearCache();
  const int before = ColorTransform::MadeCount();
  const std::string& adobe = IccProfile::AdobeRGB();
  auto a = ColorTransform::ToWorkingSpace(adobe, Layout::BGRX8, Content::Colors, nullptr);
  auto b = ColorTransform::ToWorkingSpace(adobe, Layout::BGRX8, Content::Colors, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ColorTransform::MadeCount(), before + 1);
  auto c = ColorTransform::ToWorkingSpace(adobe, Layout::RGBX16, Content::Colors, nullptr);
  EXPECT_NE(c, a);
  EXPECT_EQ(ColorTransform::MadeCount(), before + 2);
  // The oldest goes once the cache is full.
  for (int i = 0; i < ColorTransform::kCached; ++i)
    ColorTransform::ToWorkingSpace(ColorFixtures::Gray(1.5 + i * 0.05), Layout::Gray8,
                                   Content::Colors, nullptr);
  ColorTransform::ToWorkingSpace(adobe, Layout::BGRX8, Content::Colors, nullptr);
  EXPECT_EQ(ColorTransform::MadeCount(), before + 3 + ColorTransform::kCached);
}

TEST(ColorTransform, AProfileOfOtherColoursThanThePixelsIsRefused) {
  struct Case {
    std::string profile;
    Layout layout;
    Content content;
    const char* why;
  } cases[] = {
      {IccProfile::AdobeRGB(), Layout::Gray8, Content::Colors, "the picture's are grey"},
      {ColorFixtures::Gray(1.8), Layout::BGRX8, Content::Colors, "the picture's are RGB"},
      {IccProfile::AdobeRGB(), Layout::BGRX8, Content::Inks, "the picture's are CMYK"},
      {IccProfile::AdobeRGB(), Layout::BGRA8, Content::Inks, "without alpha"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ColorTransform::ToWorkingSpace(c.profile, c.layout, c.content, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(ColorTransform, InksBecomeOpaqueColours) {
  const std::string cmyk = ColorFixtures::Ghostscript("default_cmyk.icc");
  if (cmyk.empty())
    GTEST_SKIP() << "Ghostscript's CMYK profile is not installed";
  for (Layout layout : {Layout::BGRX8, Layout::RGBX16}) {
    auto t = ColorTransform::ToWorkingSpace(cmyk, layout, Content::Inks, nullptr);
    ASSERT_TRUE(t);
    PixelBuffer px = PixelBuffer::Allocate(2, 1, layout);
    const bool eight = layout == Layout::BGRX8;
    // No ink at all, then full black.
    const uint16_t inks[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0xFFFF}};
    for (int x = 0; x < 2; ++x)
      for (int c = 0; c < 4; ++c) {
        if (eight)
          px.mutableRow(0)[x * 4 + c] = uint8_t(inks[x][c] >> 8);
        else
          reinterpret_cast<uint16_t*>(px.mutableRow(0))[x * 4 + c] = inks[x][c];
      }
    const QImage out = t->applyInPlace(std::move(px)).view();
    EXPECT_GE(qRed(out.pixel(0, 0)), 250) << "paper is white";
    EXPECT_LE(qGreen(out.pixel(1, 0)), 60) << "black ink is dark";
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(out.pixel(1, 0)), 255);
  }
}

TEST(ColorTransform, SharedPixelsAreLeftAsTheyAre) {
  auto t = ColorTransform::ToWorkingSpace(IccProfile::AdobeRGB(), Layout::BGRX8, Content::Colors,
                                          nullptr);
  ASSERT_TRUE(t);
  const PixelBuffer original = Noise(16, 16, Layout::BGRX8, 2);
  const QImage before = original.view().copy();
  const PixelBuffer converted = t->applyInPlace(original);
  EXPECT_EQ(original.view(), before);
  EXPECT_NE(converted.data(), original.data());
  EXPECT_NE(converted.view(), before);
  // Its only holder's are converted where they are.
  PixelBuffer own = Noise(16, 16, Layout::BGRX8, 2);
  const uint8_t* at = own.data();
  const PixelBuffer same = t->applyInPlace(std::move(own));
  EXPECT_EQ(same.data(), at);
  EXPECT_EQ(same.view(), converted.view());
}

TEST(ColorTransform, RowsSplitOverTheCoresGiveWhatOneThreadGives) {
  for (Layout layout : {Layout::BGRX8, Layout::RGBA16, Layout::Gray16, Layout::RGBAF32}) {
    const std::string profile =
        PixelBuffer::IsGray(layout) ? ColorFixtures::Gray(1.8) : ColorFixtures::ProPhoto();
    auto t = ColorTransform::ToWorkingSpace(profile, layout, Content::Colors, nullptr);
    ASSERT_TRUE(t);
    PixelBuffer in = Noise(301, 257, layout, 3);
    if (PixelBuffer::IsFloat(layout))
      for (int y = 0; y < 257; ++y) {
        auto* f = reinterpret_cast<float*>(in.mutableRow(y));
        for (int i = 0; i < 301 * 4; ++i)
          f[i] = float(uint8_t(i * 7 + y)) / 255;
      }
    PixelBuffer one = PixelBuffer::Allocate(301, 257, layout);
    PixelBuffer many = PixelBuffer::Allocate(301, 257, layout);
    const int threads = ParallelThreadCount();
    SetParallelThreadCount(1);
    t->apply(in.data(), in.bytesPerRow(), one.mutableData(), one.bytesPerRow(), 301, 257);
    SetParallelThreadCount(std::max(threads, 4));
    t->apply(in.data(), in.bytesPerRow(), many.mutableData(), many.bytesPerRow(), 301, 257);
    SetParallelThreadCount(threads);
    for (int y = 0; y < 257; ++y)
      ASSERT_EQ(std::memcmp(one.row(y), many.row(y), std::size_t(301 * in.bytesPerPixel())), 0)
          << "row " << y;
  }
}

// Colorants no real space has: the tables could not hold their sums, so the
// conversion is Little CMS's, and nothing overflows.
TEST(ColorTransform, AbsurdColorantsConvertWithoutOverflow) {
  const std::string& adobe = IccProfile::AdobeRGB();
  cmsHPROFILE h = cmsOpenProfileFromMem(adobe.data(), cmsUInt32Number(adobe.size()));
  const cmsCIEXYZ huge{3000, 2500, -2000};
  cmsWriteTag(h, cmsSigRedColorantTag, &huge);
  const std::string absurd = ColorFixtures::Saved(h);
  for (Layout layout : {Layout::BGRX8, Layout::RGBX16}) {
    std::string why;
    auto t = ColorTransform::ToWorkingSpace(absurd, layout, Content::Colors, &why);
    if (!t)
      continue; // refused with its reason
    const PixelBuffer in = Noise(33, 9, layout, 4);
    PixelBuffer out = PixelBuffer::Allocate(33, 9, layout);
    t->apply(in.data(), in.bytesPerRow(), out.mutableData(), out.bytesPerRow(), 33, 9);
  }
}

} // namespace
