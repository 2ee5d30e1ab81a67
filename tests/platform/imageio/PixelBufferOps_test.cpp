#include <gtest/gtest.h>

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

TEST(PixelBuffer, RefusesSizesBeyondTheLimit) {
  EXPECT_TRUE(PixelBuffer::Allocate(0, 10, PixelBuffer::Layout::Gray8).isNull());
  EXPECT_TRUE(PixelBuffer::Allocate(100000, 100000, PixelBuffer::Layout::RGBAF32).isNull());
}

} // namespace
