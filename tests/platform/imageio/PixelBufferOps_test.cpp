#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/imageio/PixelBufferOps.h"
#include "tests/support/SamePixels.h"

namespace {

// A 3 by 2 image of the values 1 to 6, row by row.
PixelBuffer ThreeByTwo() {
  PixelBuffer b = PixelBuffer::Allocate(3, 2, PixelBuffer::Layout::Gray8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      b.mutableRow(y)[x] = uint8_t(1 + y * 3 + x);
  return b;
}

std::vector<int> Values(const PixelBuffer& b) {
  std::vector<int> v;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      v.push_back(b.row(y)[x]);
  return v;
}

struct Case {
  int orientation;
  int width;
  std::vector<int> values;
};

class Orientations : public ::testing::TestWithParam<Case> {};

// 1 2 3
// 4 5 6
TEST_P(Orientations, PlaceEveryPixelWhereTheTagSays) {
  const Case& c = GetParam();
  const PixelBuffer out = PixelBufferOps::ApplyOrientation(ThreeByTwo(), c.orientation);
  EXPECT_EQ(out.width(), c.width);
  EXPECT_EQ(Values(out), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Orientations,
    ::testing::Values(Case{1, 3, {1, 2, 3, 4, 5, 6}}, Case{2, 3, {3, 2, 1, 6, 5, 4}},
                      Case{3, 3, {6, 5, 4, 3, 2, 1}}, Case{4, 3, {4, 5, 6, 1, 2, 3}},
                      Case{5, 2, {1, 4, 2, 5, 3, 6}}, Case{6, 2, {4, 1, 5, 2, 6, 3}},
                      Case{7, 2, {6, 3, 5, 2, 4, 1}}, Case{8, 2, {3, 6, 2, 5, 1, 4}},
                      Case{0, 3, {1, 2, 3, 4, 5, 6}}, Case{9, 3, {1, 2, 3, 4, 5, 6}}));

TEST(PixelBufferOps, FitWithinKeepsTheAspectAndNeverEnlarges) {
  const PixelBuffer big = PixelBuffer::Allocate(600, 400, PixelBuffer::Layout::BGRX8);
  const PixelBuffer fit = PixelBufferOps::FitWithin(big, 256);
  EXPECT_EQ(fit.width(), 256);
  EXPECT_EQ(fit.height(), 171);
  EXPECT_EQ(PixelBufferOps::FitWithin(fit, 1000).width(), 256);
}

// Every colour at every alpha, and more rows than a band and a core take.
PixelBuffer EveryAlpha(PixelBuffer::Layout layout) {
  PixelBuffer b = PixelBuffer::Allocate(257, 301, layout);
  for (int y = 0; y < b.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(b.mutableRow(y));
    for (int x = 0; x < b.width(); ++x) {
      const uint32_t a = uint32_t(x + y) & 0xFF, c = uint32_t(x * 7 + y * 13) & 0xFF;
      const uint32_t pixel = a << 24 | c << 16 | (c ^ 0x5A) << 8 | (255 - c);
      // Premultiplied colour never passes its alpha.
      row[x] = layout != PixelBuffer::Layout::BGRA8Premultiplied ? pixel : qPremultiply(pixel);
    }
  }
  return b;
}

// A buffer of its own is converted in its own rows, to exactly what Qt's
// conversion of the whole image gives; a shared one is copied and left as
// it was.
TEST(PixelBufferOps, ConvertsAnExclusiveBufferInItsOwnRowsAsQtDoes) {
  using L = PixelBuffer::Layout;
  const struct {
    L from, to;
  } cases[] = {{L::BGRA8, L::BGRA8Premultiplied},
               {L::BGRA8Premultiplied, L::BGRA8},
               {L::BGRA8, L::BGRX8},
               {L::BGRX8, L::BGRA8Premultiplied}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.from) * 100 + int(c.to));
    PixelBuffer own = EveryAlpha(c.from);
    const PixelBuffer expected =
        PixelBuffer::FromQImage(own.view().convertToFormat(PixelBuffer::QImageFormat(c.to)));
    ASSERT_TRUE(own.exclusive());
    const uint8_t* rows = own.data();
    const PixelBuffer converted = PixelBufferOps::Convert(std::move(own), c.to);
    EXPECT_EQ(converted.data(), rows) << "converted where the rows lie";
    EXPECT_EQ(converted.layout(), c.to);
    EXPECT_TRUE(converted.exclusive());
    EXPECT_TRUE(SamePixels(converted, expected));

    const PixelBuffer shared = EveryAlpha(c.from);
    const PixelBuffer before = PixelBuffer::FromQImage(shared.view().copy());
    const PixelBuffer copied = PixelBufferOps::Convert(shared, c.to);
    EXPECT_NE(copied.data(), shared.data());
    EXPECT_TRUE(SamePixels(copied, expected));
    EXPECT_TRUE(SamePixels(shared, before)) << "the shared rows unchanged";
  }
}

// Another's storage, or a view of it, is not the buffer's to change.
TEST(PixelBuffer, IsExclusiveOnlyInStorageOfItsOwnThatNothingElseHolds) {
  PixelBuffer own = PixelBuffer::Allocate(8, 4, PixelBuffer::Layout::BGRA8);
  EXPECT_TRUE(own.exclusive());
  EXPECT_FALSE(own.writableView().isNull());
  {
    const QImage view = own.view();
    EXPECT_FALSE(own.exclusive());
    EXPECT_TRUE(own.writableView().isNull());
  }
  EXPECT_TRUE(own.exclusive());
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(0x80402010u);
  EXPECT_FALSE(PixelBuffer::FromQImage(image).exclusive()) << "rows the image shares";
  EXPECT_FALSE(PixelBuffer::FromQImage(image.convertToFormat(QImage::Format_RGB32)).exclusive())
      << "a QImage handed in may be shared elsewhere";
  EXPECT_TRUE(PixelBuffer::FromQImage(QImage(8, 4, QImage::Format_RGB888)).exclusive())
      << "converted here";
  std::vector<uint8_t> bytes(8 * 4 * 4);
  EXPECT_FALSE(
      PixelBuffer::Wrap(8, 4, PixelBuffer::Layout::BGRA8, 32, bytes.data(), nullptr).exclusive());
  // What a view that writes draws lands in the buffer's rows.
  QImage writable = own.writableView();
  writable.setPixel(1, 2, 0xFF336699u);
  EXPECT_EQ(reinterpret_cast<const uint32_t*>(own.row(2))[1], 0xFF336699u);
}

// Light to sRGB's encoding (IEC 61966-2-1's own figures: 0.0031308 ends the
// straight part at 0.04045; an 18% grey is 0.4614), clipped to 0..1 as an
// 8-bit sRGB file keeps it, and back.
TEST(PixelBufferOps, LightIsEncodedAsSrgbAndBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float light, encoded;
  } cases[] = {{0, 0},
               {0.001f, 0.01292f},
               {0.0031308f, 0.04045f},
               {0.18f, 0.46135f},
               {0.5f, 0.73536f},
               {1, 1},
               {4, 1},
               {-0.5f, 0},
               {nan, 0},
               {inf, 1}};
  const int n = int(std::size(cases));
  PixelBuffer px = PixelBuffer::Allocate(n, 1, PixelBuffer::Layout::RGBAF32);
  auto* f = reinterpret_cast<float*>(px.mutableRow(0));
  for (int i = 0; i < n; ++i)
    f[4 * i] = f[4 * i + 1] = f[4 * i + 2] = cases[i].light, f[4 * i + 3] = 0.25f;
  PixelBufferOps::EncodeLight(px);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].light);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(f[4 * i + c], cases[i].encoded, 1e-4);
    EXPECT_EQ(f[4 * i + 3], 0.25f) << "alpha";
  }
  // Back to light from 8 bits, alpha kept.
  PixelBuffer eight = PixelBuffer::Allocate(3, 1, PixelBuffer::Layout::BGRA8);
  const uint8_t bytes[] = {0, 0, 0, 255, 118, 118, 118, 128, 255, 255, 255, 255};
  std::memcpy(eight.mutableRow(0), bytes, sizeof bytes);
  const PixelBuffer light = PixelBufferOps::Light(eight);
  ASSERT_EQ(light.layout(), PixelBuffer::Layout::RGBAF32);
  const auto* l = reinterpret_cast<const float*>(light.row(0));
  EXPECT_NEAR(l[0], 0, 1e-6);
  EXPECT_NEAR(l[3], 1, 1e-6);
  EXPECT_NEAR(l[4], 0.1812, 1e-3);
  EXPECT_NEAR(l[7], 128 / 255.0, 1e-3);
  EXPECT_NEAR(l[8], 1, 1e-6);
  EXPECT_NEAR(l[11], 1, 1e-6);
}

TEST(PixelBuffer, RefusesSizesBeyondTheLimit) {
  EXPECT_TRUE(PixelBuffer::Allocate(0, 10, PixelBuffer::Layout::Gray8).isNull());
  EXPECT_TRUE(PixelBuffer::Allocate(100000, 100000, PixelBuffer::Layout::RGBAF32).isNull());
}

} // namespace
