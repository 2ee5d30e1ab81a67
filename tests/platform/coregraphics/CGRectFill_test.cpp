#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/coregraphics/CGPainterContext.h"

// Rectangle fills written straight into the pixels must leave every pixel as
// the painter's own fill of the same rectangle does.

namespace {

constexpr int kW = 96, kH = 80;

struct Fill {
  float x, y, w, h;     // user space, bottom-left
  float r, g, b, alpha; // fill colour
};

struct Transform {
  float sx, sy, tx, ty; // CTM: scale, then translate, in user space
};

// A background of every kind of pixel a fill can land on.
void paintBackground(QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint32_t a = image.format() == QImage::Format_RGB32 ? 255 : (x * 7 + y * 3) % 256;
      const uint32_t r = (x * 5) % 256 * a / 255, g = (y * 9) % 256 * a / 255,
                     b = ((x ^ y) * 3) % 256 * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

// What the painter makes of the fills, in top-left pixels.
QImage painted(QImage image, const Transform& t, const std::vector<Fill>& fills) {
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setWorldTransform(QTransform::fromScale(t.sx, t.sy) * QTransform::fromTranslate(t.tx, t.ty) *
                      QTransform(1, 0, 0, -1, 0, kH));
  for (const Fill& f : fills)
    p.fillRect(QRectF(f.x, f.y, f.w, f.h).normalized(), QColor::fromRgbF(f.r, f.g, f.b, f.alpha));
  return image;
}

void fillThrough(CGContextRef c, const Transform& t, const std::vector<Fill>& fills) {
  CGContextTranslateCTM(c, t.tx, t.ty);
  CGContextScaleCTM(c, t.sx, t.sy);
  for (const Fill& f : fills) {
    CGContextSetRGBFillColor(c, f.r, f.g, f.b, f.alpha);
    CGContextFillRect(c, CGRect{{f.x, f.y}, {f.w, f.h}});
  }
}

// Fills over a bitmap context's own pixels, against the painter's.
void expectBitmapMatches(uint32_t info, QImage::Format format, const Transform& t,
                         const std::vector<Fill>& fills) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGContextRef c = CGBitmapContextCreate(nullptr, kW, kH, 8, 0, rgb, info);
  CGColorSpaceRelease(rgb);
  ASSERT_TRUE(c);
  auto* bits = static_cast<uchar*>(CGBitmapContextGetData(c));
  const qsizetype stride = static_cast<qsizetype>(CGBitmapContextGetBytesPerRow(c));
  QImage over(bits, kW, kH, stride, format);
  paintBackground(over);
  const QImage expected = painted(over.copy(), t, fills);
  fillThrough(c, t, fills);
  const QImage got(bits, kW, kH, stride, format);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
  CGContextRelease(c);
}

const Transform kPlain{1, 1, 0, 0};

const struct Case {
  const char* name;
  std::vector<Fill> fills;
} kCases[] = {
    {"whole pixels", {{10, 12, 30, 20, 0, 0, 0, 0.5f}}},
    {"fractional edges", {{10.25f, 5.5f, 20.7f, 13.3f, 1, 1, 1, 0.7f}}},
    {"width below one across two columns", {{20.6f, 4, 0.93f, 50.2f, 0, 0, 0, 0.5f}}},
    {"width below one inside a column", {{20.2f, 4.4f, 0.5f, 30, 0, 0, 0, 0.5f}}},
    {"width one from a column's start", {{21, 3.7f, 1, 40, 0, 0, 0, 0.5f}}},
    {"height below one", {{5.5f, 30.3f, 40, 0.4f, 0.2f, 0.6f, 0.9f, 0.7f}}},
    {"tiny in one pixel", {{40.1f, 40.1f, 0.2f, 0.3f, 1, 0, 0, 1}}},
    {"opaque", {{3.3f, 7.7f, 50.5f, 60.25f, 0.3f, 0.8f, 0.1f, 1}}},
    {"odd colour", {{8.5f, 9.5f, 11, 12, 0.33f, 0.77f, 0.51f, 0.29f}}},
    {"transparent", {{8, 9, 11, 12, 1, 1, 1, 0}}},
    {"over the top edge", {{30.5f, 60.25f, 10.5f, 40, 0, 0, 0, 0.5f}}},
    {"over the bottom edge", {{30.5f, -10.75f, 10.5f, 30, 0, 0, 0, 0.5f}}},
    {"over the left edge", {{-5.5f, 10.25f, 12, 30, 0, 0, 0, 0.7f}}},
    {"over the right edge", {{90.3f, 10.25f, 12, 30, 0, 0, 0, 0.7f}}},
    {"ending on the right edge", {{90.5f, 10, 5.5f, 30, 0, 0, 0, 0.7f}}},
    {"outside", {{200, 10, 10, 10, 0, 0, 0, 0.5f}, {10, -40, 10, 10, 0, 0, 0, 0.5f}}},
    {"empty", {{10, 10, 0, 10, 0, 0, 0, 0.5f}, {10, 10, 10, 0, 0, 0, 0, 0.5f}}},
    {"negative sizes", {{40.5f, 50.5f, -20.25f, -30.75f, 0, 0, 1, 0.5f}}},
    {"taller than a band", {{12.3f, 0.6f, 2.5f, 79, 0, 0, 0, 0.5f}}},
    {"overlapping bars",
     {{10, 10, 50, 40, 1, 1, 1, 0.7f},
      {10.93f, 10, 1, 33.1f, 0, 0, 0, 0.5f},
      {11.86f, 10, 1, 12.9f, 0, 0, 0, 0.5f},
      {12.79f, 10, 1, 39, 0, 0, 0, 0.5f}}},
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class CGRectFillCases : public ::testing::TestWithParam<Case> {};

TEST_P(CGRectFillCases, PremultipliedPixelsAreThePaintersOwn) {
  expectBitmapMatches(kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little,
                      QImage::Format_ARGB32_Premultiplied, kPlain, GetParam().fills);
}

TEST_P(CGRectFillCases, OpaquePixelsAreThePaintersOwn) {
  expectBitmapMatches(kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, QImage::Format_RGB32,
                      kPlain, GetParam().fills);
}

TEST_P(CGRectFillCases, ScaledAndMovedPixelsAreThePaintersOwn) {
  for (const Transform& t : {Transform{1.37f, 1.37f, 3.3f, -2.6f}, Transform{0.5f, -0.5f, 0, 70},
                             Transform{1.37f, 0.71f, 3.3f, -2.6f}}) {
    SCOPED_TRACE(testing::Message() << "scale " << t.sx << ", " << t.sy);
    expectBitmapMatches(kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little,
                        QImage::Format_ARGB32_Premultiplied, t, GetParam().fills);
  }
}

INSTANTIATE_TEST_SUITE_P(Fills, CGRectFillCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch)))
                               ch = '_';
                           return name;
                         });

// Many rectangles at every sub-pixel offset, sizes and colours a fixed
// sequence picks, over and beside each other.
TEST(CGRectFill, ManyRectanglesAreThePaintersOwn) {
  uint32_t seed = 7;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Fill> fills;
  for (int i = 0; i < 400; ++i)
    fills.push_back({next(-4, kW), next(-4, kH), next(0, i % 3 ? 2.5f : 30), next(0, 40),
                     next(0, 1), next(0, 1), next(0, 1), next(0, 1)});
  expectBitmapMatches(kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little,
                      QImage::Format_ARGB32_Premultiplied, kPlain, fills);
  expectBitmapMatches(kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, QImage::Format_RGB32,
                      Transform{1.3f, 1.3f, 1.1f, 0.4f}, fills);
  expectBitmapMatches(kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little, QImage::Format_RGB32,
                      Transform{0.9f, 1.3f, 1.1f, 0.4f}, fills);
}

// A context over someone else's painter, as a framework Graphics lends one:
// fills, then the outline stroked over them, as a histogram box is drawn.
TEST(CGRectFill, FillsUnderAStrokeThroughALentPainterAreThePaintersOwn) {
  const QRectF box(20, 10, 60, 40);
  std::vector<QRectF> bars;
  for (int i = 1; i < 60; ++i)
    bars.emplace_back(static_cast<float>(20 + i * 0.9297), 10, 1, (i * 13) % 40);
  QImage image(kW, kH, QImage::Format_RGB32);
  paintBackground(image);
  QImage expected = image.copy();
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::Antialiasing);
    p.setWorldTransform(QTransform(1, 0, 0, -1, 0, kH));
    p.fillRect(box, QColor::fromRgbF(1, 1, 1, 0.7f));
    for (const QRectF& bar : bars)
      p.fillRect(bar, QColor::fromRgbF(0, 0, 0, 0.5f));
    QPen pen(QColor::fromRgbF(0, 0, 0, 1));
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::SvgMiterJoin);
    pen.setMiterLimit(10);
    QPainterPath outline;
    outline.addRect(box);
    p.strokePath(outline, pen);
  }
  auto cg = [](const QRectF& r) {
    return CGRect{{static_cast<CGFloat>(r.x()), static_cast<CGFloat>(r.y())},
                  {static_cast<CGFloat>(r.width()), static_cast<CGFloat>(r.height())}};
  };
  QPainter painter(&image);
  CGContextRef c =
      CGContextCreateWithPainterOf([&painter] { return &painter; }, QRect(0, 0, kW, kH));
  ASSERT_TRUE(c);
  CGContextSetRGBFillColor(c, 1, 1, 1, 0.7f);
  CGContextFillRect(c, cg(box));
  CGContextSetRGBFillColor(c, 0, 0, 0, 0.5f);
  for (const QRectF& bar : bars)
    CGContextFillRect(c, cg(bar));
  CGContextStrokeRect(c, cg(box));
  CGContextEndPainting(c);
  CGContextRelease(c);
  painter.end();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

} // namespace
