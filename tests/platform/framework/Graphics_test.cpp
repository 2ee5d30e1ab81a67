#include "platform/framework/Graphics.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>

#include "platform/framework/Object2D.h"

#include <gtest/gtest.h>

#include "platform/framework/RGBSurface.h"

namespace {

// Rows and columns of p that hold colour c, as a bounding box text "x0,y0-x1,y1".
std::string box(Picture& p, Color c) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (Color::FromPixel(p.constScanLine(y)[x]) == c) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0)
    return "none";
  return std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," +
         std::to_string(y1);
}

TEST(Graphics, RectanglesCoverExactlyTheirPixels) {
  Picture p(20, 20);
  Graphics& g = p.graphics();
  g.ForeColor = Color(255, 0, 0);
  g.FillRect(2, 3, 4, 5);
  EXPECT_EQ(box(p, Color(255, 0, 0)), "2,3-5,7");
  g.ForeColor = Color(0, 255, 0);
  g.DrawRect(10, 10, 5, 5);
  EXPECT_EQ(box(p, Color(0, 255, 0)), "10,10-14,14");
  EXPECT_EQ(p.rgbSurface().Pixel(12, 12), Color(0, 0, 0)); // outline only
  g.ForeColor = Color(0, 0, 255);
  g.DrawLine(0, 19, 19, 19);
  EXPECT_EQ(box(p, Color(0, 0, 255)), "0,19-19,19");
}

TEST(Graphics, DrawingThenReadingPixelsSeesTheDrawing) {
  Picture p(4, 4);
  p.graphics().ForeColor = Color(7, 7, 7);
  p.graphics().FillRect(0, 0, 4, 4);
  EXPECT_EQ(p.graphics().Pixel(3, 3), Color(7, 7, 7));
  p.graphics().Pixel(0, 0, Color(1, 2, 3));
  p.graphics().FillRect(1, 1, 1, 1);
  EXPECT_EQ(p.rgbSurface().Pixel(0, 0), Color(1, 2, 3));
  EXPECT_EQ(p.rgbSurface().Pixel(1, 1), Color(7, 7, 7));
}

TEST(Graphics, DrawPictureCompositesThroughTheSourceMask) {
  Picture dst(2, 1);
  dst.graphics().ForeColor = Color(0, 0, 200);
  dst.graphics().FillRect(0, 0, 2, 1);
  Picture src(2, 1);
  src.graphics().ForeColor = Color(200, 0, 0);
  src.graphics().FillRect(0, 0, 2, 1);
  auto m = src.Mask();
  m->rgbSurface().Pixel(1, 0, Color(255, 255, 255)); // right pixel transparent
  dst.graphics().DrawPicture(src, 0, 0);
  EXPECT_EQ(dst.rgbSurface().Pixel(0, 0), Color(200, 0, 0));
  EXPECT_EQ(dst.rgbSurface().Pixel(1, 0), Color(0, 0, 200));
}

TEST(Graphics, UnscaledDrawPictureLandsAsThePainterLaysIt) {
  struct Case {
    double x, y, sx, sy, sw, sh;
  };
  // Inside, off every edge, a part of the source, wholly outside, a source
  // rectangle reaching past the source.
  const Case cases[] = {{3, 2, 0, 0, -1, -1},  {-4, -3, 0, 0, -1, -1}, {30, 20, 0, 0, -1, -1},
                        {5, 4, 2, 3, 6, 5},    {40, 0, 0, 0, -1, -1},  {1, 1, 4, 4, 20, 20},
                        {2.5, 1, 0, 0, -1, -1}};
  Picture src(24, 18);
  for (int y = 0; y < src.Height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(src.image().scanLine(y));
    for (int x = 0; x < src.Width(); ++x)
      row[x] = 0x12000000u + static_cast<quint32>(x * 9000 + y * 31); // odd alpha bytes kept
  }
  for (const Case& c : cases) {
    Picture dst(36, 26);
    dst.graphics().ForeColor = Color(10, 20, 30);
    dst.graphics().FillRect(0, 0, 36, 26);
    QImage expected = dst.image().copy();
    {
      QPainter p(&expected);
      p.setRenderHint(QPainter::SmoothPixmapTransform, true);
      const double sw = c.sw < 0 ? src.Width() - c.sx : c.sw;
      const double sh = c.sh < 0 ? src.Height() - c.sy : c.sh;
      p.drawImage(QRectF(c.x, c.y, sw, sh), src.image(), QRectF(c.sx, c.sy, sw, sh));
    }
    dst.graphics().DrawPicture(src, c.x, c.y, -1, -1, c.sx, c.sy, c.sw, c.sh);
    ASSERT_EQ(dst.image().format(), expected.format());
    int differ = 0;
    for (int y = 0; y < expected.height(); ++y)
      differ += std::memcmp(dst.image().constScanLine(y), expected.constScanLine(y),
                            static_cast<size_t>(expected.width()) * 4) != 0;
    EXPECT_EQ(differ, 0) << c.x << "," << c.y << " from " << c.sx << "," << c.sy;
  }
}

TEST(Graphics, ScaledDrawAndClipContexts) {
  Picture src(1, 1);
  src.rgbSurface().Pixel(0, 0, Color(50, 60, 70));
  Picture dst(10, 10);
  dst.graphics().DrawPicture(src, 2, 2, 4, 4);
  EXPECT_EQ(box(dst, Color(50, 60, 70)), "2,2-5,5");
  auto clip = dst.graphics().Clip(6, 6, 2, 2);
  clip->ForeColor = Color(9, 9, 9);
  clip->FillRect(0, 0, 10, 10); // clipped to the 2x2 area at (6, 6)
  EXPECT_EQ(box(dst, Color(9, 9, 9)), "6,6-7,7");
}

TEST(Graphics, TextIsMeasuredAndDrawn) {
  Picture p(200, 40);
  Graphics& g = p.graphics();
  g.TextSize = 20;
  g.ForeColor = Color(255, 255, 255);
  double w = g.StringWidth("Hello");
  EXPECT_GT(w, 20);
  EXPECT_LT(w, 120);
  EXPECT_GT(g.StringHeight("aaa bbb ccc", 30), g.TextHeight() * 1.5);
  g.DrawString("Hello", 5, 30);
  EXPECT_NE(box(p, Color(255, 255, 255)), "none");
}

TEST(Graphics, WrappedTextBreaksAtTheWidthAsQtLaysItOut) {
  Picture p(300, 300);
  Graphics& g = p.graphics();
  g.TextSize = 20;
  const std::string text = "one two three four five six";
  const double one = g.StringHeight(text, 0);
  const double narrow = g.StringHeight(text, 60);
  EXPECT_DOUBLE_EQ(one, g.TextHeight());
  EXPECT_GE(narrow, 3 * g.TextHeight() - 1);
  g.ForeColor = Color(255, 255, 255);
  g.DrawString(text, 10, 30, 60);
  // The first line's baseline is at y; nothing is drawn right of the wrap width.
  for (int y = 0; y < 300; ++y)
    for (int x = 75; x < 300; ++x)
      ASSERT_NE(p.rgbSurface().Pixel(x, y), Color(255, 255, 255)) << x << "," << y;
  EXPECT_NE(box(p, Color(255, 255, 255)), "none");
}

// Large lines are drawn glyph group by group; every pixel stays the one Qt's
// own drawText gives, over a busy picture, in a clip context and off the
// whole-pixel positions too.
TEST(Graphics, LargeTextDrawsTheSamePixelsAsQtsDrawText) {
  struct Case {
    const char* font;
    double size;
    const char* text;
    Color color;
    double transparency;
    double x, y;
    bool clipped;
  };
  const Case cases[] = {
      {"Serif", 150, "No Date For Picture    ", Color(255, 0, 0), 0, 40, 200, false},
      {"Helvetica", 120, "Sunday, 27 December 2026  AVAWfij", Color(20, 200, 90), 40, -30, 180,
       false},
      {"Monaco", 90, "12/27/26    ", Color(0, 0, 255), 0, 7, 150, true},
      {"Serif", 200, "Tj' \"ffi\" W.A.V.E", Color(255, 255, 0), 0, 12.5, 230.25, false},
      {"Helvetica", 40, "small text, from the glyph cache", Color(255, 255, 255), 0, 3, 60, false},
      {"Serif", 150, "two\nlines", Color(255, 0, 255), 0, 10, 140, false},
      // Off the whole pixels glyphs round another way in groups: drawText draws these.
      {"Helvetica", 281, "No Date For Picture    ", Color(255, 0, 0), 0, -20.37, 380.29, false},
      // A mark over its letter: the two glyphs share pixels and stay in one group.
      {"Verdana", 150, "x\u0336o\u0336 AV", Color(0, 255, 255), 30, 20, 200, false},
  };
  for (const Case& c : cases) {
    Picture p(1800, 420);
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x)
        p.scanLine(y)[x] = Color((x * 7 + y * 3) & 0xff, (x ^ y) & 0xff, (x * y) & 0xff).ToPixel();
    const QImage background = p.image().copy();
    QImage expected = background;
    expected.setDotsPerMeterX(2835);
    expected.setDotsPerMeterY(2835);
    {
      const QFont f = Graphics::FontFor(c.font, c.size, false, false, false);
      QColor color = c.color.ToQColor();
      color.setAlphaF(1 - c.transparency / 100);
      QPainter q(&expected);
      if (c.clipped) {
        q.translate(30, 20);
        q.setClipRect(QRectF(0, 0, 900, 300));
      }
      q.setFont(f);
      q.setPen(color);
      double baseline = c.y;
      for (const QString& line : QString(c.text).split('\n')) {
        q.drawText(QPointF(c.x, baseline), line);
        baseline += QFontMetricsF(f).lineSpacing();
      }
    }
    std::unique_ptr<Graphics> clip = c.clipped ? p.graphics().Clip(30, 20, 900, 300) : nullptr;
    Graphics& g = clip ? *clip : p.graphics();
    g.TextFont = c.font;
    g.TextSize = c.size;
    g.ForeColor = c.color;
    g.Transparency = c.transparency;
    g.DrawString(c.text, c.x, c.y);
    clip.reset();
    p.graphics().end();
    EXPECT_NE(p.image(), background) << c.text;
    EXPECT_TRUE(p.image() == expected) << c.text << " at " << c.x << "," << c.y;
  }
}

TEST(Graphics, FontNamesOfTheOtherPlatformMapToInstalledFamilies) {
  for (const char* name : {"Helvetica", "Verdana", "Monaco"}) {
    const QFont f = Graphics::FontFor(name, 12, false, false, false);
    EXPECT_TRUE(QFontDatabase::families().contains(f.family(), Qt::CaseInsensitive)) << name;
    EXPECT_EQ(f.pixelSize(), 12);
  }
  EXPECT_TRUE(QFontInfo(Graphics::FontFor("Monaco", 12, false, false, false)).fixedPitch());
  EXPECT_EQ(Graphics::FontFor("System", 0, false, false, false).pixelSize(), 13);
  // Sizes no font can have are held within what one can.
  EXPECT_EQ(Graphics::FontFor("System", 1e300, false, false, false).pixelSize(), 1000000);
  EXPECT_EQ(Graphics::FontFor("System", -5, false, false, false).pixelSize(), 13);
}

TEST(Graphics, TheRecorderSeesEveryCallWithTheStateItDrawsIn) {
  Picture p(50, 50);
  Graphics& g = p.graphics();
  std::vector<GraphicsCall> calls;
  g.recorder = [&](const GraphicsCall& c) { calls.push_back(c); };
  g.PenWidth = 3;
  g.ForeColor = Color(1, 2, 3);
  g.DrawRect(1, 2, 3, 4);
  g.TextFont = "Verdana";
  g.TextSize = 17;
  g.DrawString("hi", 5, 6, 40);
  Picture small(4, 3);
  g.DrawPicture(small, 7, 8);
  auto oval = OvalShape::Create();
  oval->Width = 9;
  g.DrawObject(*oval, 10, 11);
  g.NextPage();
  auto clip = g.Clip(0, 0, 10, 10);
  clip->DrawLine(0, 0, 5, 5);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].call, "DrawRect");
  EXPECT_EQ(calls[0].args, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(calls[0].PenWidth, 3);
  EXPECT_EQ(calls[0].ForeColor, Color(1, 2, 3));
  EXPECT_EQ(calls[1].text, "hi");
  EXPECT_EQ(calls[1].TextFont, "Verdana");
  EXPECT_EQ(calls[1].TextSize, 17);
  EXPECT_EQ(calls[2].args, (std::vector<double>{7, 8, -1, -1, 0, 0, -1, -1, 4, 3}));
  auto shape = std::dynamic_pointer_cast<OvalShape>(calls[3].shape);
  ASSERT_TRUE(shape);
  EXPECT_NE(shape.get(), oval.get());
  EXPECT_EQ(shape->Width, 9);
  EXPECT_EQ(calls[4].call, "NextPage");
  EXPECT_EQ(calls[5].call, "DrawLine");
}

TEST(Graphics, TheOlderRendererDrawsScaledPicturesUnsmoothed) {
  Picture src(2, 1);
  src.rgbSurface().Pixel(0, 0, Color(0, 0, 0));
  src.rgbSurface().Pixel(1, 0, Color(255, 255, 255));
  for (bool old : {false, true}) {
    Picture dst(8, 1);
    dst.graphics().UseOldRenderer = old;
    dst.graphics().DrawPicture(src, 0, 0, 8, 1);
    const Color mid = dst.rgbSurface().Pixel(3, 0);
    EXPECT_EQ(mid == Color(0, 0, 0), old) << old;
  }
}

TEST(Graphics, NextPageOpensANewPageOfAPrinter) {
  QTemporaryDir dir;
  const QString path = dir.filePath("pages.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(72);
  QPainter painter(&printer);
  Graphics g(painter, 100, 100);
  g.FillRect(0, 0, 10, 10);
  g.NextPage();
  g.FillRect(0, 0, 10, 10);
  g.NextPage();
  g.FillRect(0, 0, 10, 10);
  painter.end();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  const QRegularExpression page("/Type\\s*/Page(?!s)");
  EXPECT_EQ(QString::fromLatin1(pdf).count(page), 3);
}

} // namespace
