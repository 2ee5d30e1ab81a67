#include "platform/imagekit/SourceOver.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

namespace {

// Every alpha and backdrop value, with source values up to the alpha (every
// third, and both ends): row per alpha and source value, column per backdrop.
QImage Sources() {
  std::vector<std::pair<int, int>> rows;
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c <= a; c = c + 3 > a && c != a ? a : c + 3)
      rows.push_back({a, c});
  QImage source(256, static_cast<int>(rows.size()), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < 256; ++x) {
      const auto [a, c] = rows[y];
      source.setPixel(x, y, qRgba(c, c / 2, (c * 5 / 7 + x) % (c + 1), a));
    }
  return source;
}

QImage Backdrop(QSize size, QImage::Format format) {
  QImage backdrop(size, format);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      backdrop.setPixel(
          x, y, qRgba(x, 255 - x, (x * 7 + y) % 256, format == QImage::Format_RGB32 ? 255 : x));
  if (format == QImage::Format_ARGB32_Premultiplied)
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const QRgb p = backdrop.pixel(x, y);
        backdrop.setPixel(x, y,
                          qRgba(qRed(p) * qAlpha(p) / 255, qGreen(p) * qAlpha(p) / 255,
                                qBlue(p) * qAlpha(p) / 255, qAlpha(p)));
      }
  return backdrop;
}

} // namespace

TEST(SourceOver, MatchesThePainterToTheBitForEveryAlphaSourceAndBackdrop) {
  const QImage source = Sources();
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    SCOPED_TRACE(format);
    QImage ours = Backdrop(source.size(), format);
    QImage painted = ours.copy();
    {
      QPainter p(&painted);
      p.drawImage(QPoint(0, 0), source);
    }
    ASSERT_TRUE(ImageKit::SourceOverTakes(ours));
    ImageKit::SourceOver(ours, source, QPoint(0, 0), ours.rect());
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
      for (int x = 0; x < ours.width(); ++x)
        differing += ours.pixel(x, y) != painted.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST(SourceOver, DrawsOnlyWhereTheSourceMeetsTheTargetWithin) {
  QImage target(10, 8, QImage::Format_RGB32);
  target.fill(qRgb(10, 20, 30));
  QImage source(4, 4, QImage::Format_ARGB32_Premultiplied);
  source.fill(qRgba(200, 0, 0, 255));
  // Partly off the top-left corner, and cut by within on the right.
  ImageKit::SourceOver(target, source, QPoint(-2, -1), QRect(0, 0, 1, 8));
  EXPECT_EQ(target.pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(target.pixel(0, 2), qRgb(200, 0, 0));
  EXPECT_EQ(target.pixel(0, 3), qRgb(10, 20, 30));
  EXPECT_EQ(target.pixel(1, 0), qRgb(10, 20, 30));
  // Off the target altogether: nothing.
  ImageKit::SourceOver(target, source, QPoint(20, 20), target.rect());
  EXPECT_EQ(target.pixel(9, 7), qRgb(10, 20, 30));
}

TEST(SourceOver, TakesOnlyThirtyTwoBitPixelsNoOtherImageHolds) {
  QImage rgb(4, 4, QImage::Format_RGB32);
  EXPECT_TRUE(ImageKit::SourceOverTakes(rgb));
  const QImage copy = rgb;
  EXPECT_FALSE(ImageKit::SourceOverTakes(rgb));
  EXPECT_FALSE(ImageKit::SourceOverTakes(QImage(4, 4, QImage::Format_ARGB32)));
  EXPECT_FALSE(ImageKit::SourceOverTakes(QImage(4, 4, QImage::Format_Grayscale8)));
}

TEST(SourceOver, AnAlphaPlaneThroughATintLaysWhatItsTintedPictureLays) {
  uint32_t tint[256];
  for (int a = 0; a < 256; ++a)
    tint[a] = qRgba(a / 3, a / 2, a, a);
  const int w = 300, h = 200; // large enough to be split over the cores
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
  QImage tinted(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x * 7 + y * 3) % 256);
      tinted.setPixel(x, y, tint[alpha[static_cast<size_t>(y) * w + x]]);
    }
  QImage ours = Backdrop(QSize(320, 240), QImage::Format_RGB32);
  QImage expected = ours.copy();
  const QPoint at(-5, 30);
  const QRect within(0, 0, 310, 200);
  ImageKit::SourceOver(ours, alpha.data(), w, QSize(w, h), tint, at, within);
  ImageKit::SourceOver(expected, tinted, at, within);
  EXPECT_EQ(ours, expected);
}

TEST(SourceOver, AShapeOnItsShadowLaysWhatTheShadowAndThenTheShapeLay) {
  uint32_t tint[256];
  for (int a = 0; a < 256; ++a)
    tint[a] = qRgba(0, 0, 0, a / 3);
  const QImage source = Sources();
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    SCOPED_TRACE(format);
    QImage ours = Backdrop(source.size() + QSize(20, 10), format);
    QImage expected = ours.copy();
    std::vector<uint8_t> alpha(static_cast<size_t>(source.width()) * source.height());
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x)
        alpha[static_cast<size_t>(y) * source.width() + x] =
            static_cast<uint8_t>(qAlpha(source.pixel(x, y)));
    const QPoint at(15, -4);
    const QRect within(3, 0, source.width(), source.height());
    ImageKit::SourceOverOnItsShadow(ours, source, tint, at, within);
    ImageKit::SourceOver(expected, alpha.data(), source.width(), source.size(), tint, at, within);
    ImageKit::SourceOver(expected, source, at, within);
    EXPECT_EQ(ours, expected);
  }
}
