#include "graphics/CGContext.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <numbers>

#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImage.h"
#include "graphics/CoreGraphics.h"
#include "metadata/CGImageProperties.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "tests/graphics/RecordingContext.h"

namespace {

using CoreGraphics::CGRectMake;

// A bitmap context with a recorder behind it.
struct Bitmap {
  CGContextPtr c;
  RecordingContext rec;
  Bitmap(int w, int h, bool alpha = true) {
    c = CGContext::CreateWithWidthHeightAlpha(w, h, alpha, 8);
    rec.attach(c->Handle);
  }
  // Alpha of the pixel at x, y counted from the top-left.
  int alphaAt(int x, int y) const {
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(c->Handle));
    return data[y * CGBitmapContextGetBytesPerRow(c->Handle) + 4 * x + 3];
  }
  // Rows, counted from the top, that hold paint in column x.
  std::pair<int, int> rows(int x) const {
    int first = -1, last = -1;
    for (int y = 0; y < static_cast<int>(CGBitmapContextGetHeight(c->Handle)); ++y)
      if (alphaAt(x, y)) {
        if (first < 0)
          first = y;
        last = y;
      }
    return {first, last};
  }
};

CGColorPtr opaque(float r, float g, float b) {
  return CGColor::RGB(r, g, b, 1);
}

TEST(CGContextWrapper, FillRectRowsWithCorrectionOnAndOff) {
  for (bool off : {false, true}) {
    Bitmap bm(50, 100);
    bm.c->DisableRectCorrection = off;
    bm.c->ForeColor(opaque(1, 0, 0));
    bm.c->FillRect(CGRectMake(10, 20, 30, 40));
    EXPECT_EQ(bm.rec.only("CGContextFillRect"), (Numbers{10, off ? 20.0 : 40.0, 30, 40}));
    auto [first, last] = bm.rows(20);
    EXPECT_EQ(first, off ? 40 : 20);
    EXPECT_EQ(last, off ? 79 : 59);
  }
}

TEST(CGContextWrapper, RoundRectsCoverTheRectsPlace) {
  for (bool off : {false, true}) {
    for (bool stroked : {false, true}) {
      Bitmap bm(50, 100);
      bm.c->DisableRectCorrection = off;
      bm.c->ForeColor(opaque(1, 0, 0));
      if (stroked)
        bm.c->DrawRoundRect(CGRectMake(10, 20, 30, 40), 5);
      else
        bm.c->FillRoundRect(CGRectMake(10, 20, 30, 40), 5);
      auto [first, last] = bm.rows(25);
      // A stroke of width 1 reaches half a unit beyond the edge.
      EXPECT_NEAR(first, off ? 40 : 20, stroked ? 1 : 0);
      EXPECT_NEAR(last, off ? 79 : 59, stroked ? 1 : 0);
    }
  }
}

TEST(CGContextWrapper, CreateWithGraphicsDrawsIntoThePicture) {
  bool legacy = CGContext::LegacyMode;
  EXPECT_EQ(CGContext::CreateWithGraphics(nullptr, true), nullptr);
  EXPECT_EQ(CGContext::LegacyMode, legacy);
  auto picture = Picture::Create(40, 30);
  CGContextPtr c = CGContext::CreateWithGraphics(&picture->graphics(), false);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->DisableRectCorrection);
  EXPECT_EQ(c->GetGraphics(), &picture->graphics());
  EXPECT_FLOAT_EQ(c->Area.width, 40);
  EXPECT_EQ(c->ColorSpace->NumberOfComponents(), 3);
  EXPECT_FALSE(CGContext::LegacyMode);
  c->ForeColor(opaque(0, 1, 0));
  c->FillRect(CGRectMake(0, 0, 5, 5)); // system coordinates: the lower-left corner
  c->Close();
  EXPECT_EQ(green(picture->constScanLine(27)[2]), 255);
  EXPECT_EQ(green(picture->constScanLine(2)[2]), 0);
  {
    SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGGradientCreateWithColors");
    CGContext::CreateWithGraphics(&picture->graphics(), true);
    EXPECT_TRUE(CGContext::LegacyMode);
  }
  CGContext::CreateWithGraphics(&picture->graphics(), true);
  EXPECT_FALSE(CGContext::LegacyMode);
}

TEST(CGContextWrapper, BitmapFactoriesAskForTheirLayouts) {
  auto c = CGContext::CreateWithWidthHeightAlpha(200, 100, false, -1);
  ASSERT_TRUE(c);
  EXPECT_EQ(CGBitmapContextGetBitsPerComponent(c->Handle), 16u); // 10.6
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(c->Handle), 1600u);
  EXPECT_EQ(CGBitmapContextGetAlphaInfo(c->Handle), kCGImageAlphaNoneSkipLast);
  auto a = CGContext::CreateWithWidthHeightAlpha(200, 100, true, -1);
  EXPECT_EQ(CGBitmapContextGetAlphaInfo(a->Handle), kCGImageAlphaPremultipliedLast);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(a->Handle), 1600u);
  EXPECT_EQ(CGContext::CreateWithWidthHeightAlpha(0, 100, true, 8), nullptr);

  auto rgb = CGColorSpace::GenericRGB();
  auto none = CGContext::Create(32, 32, 8, rgb, 0, nullptr);
  ASSERT_TRUE(none);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(none->Handle), 96u);
  EXPECT_EQ(none->PixelData->Size(), 3072u);
  auto one = CGContext::Create(32, 32, 8, rgb, 1, nullptr);
  EXPECT_EQ(CGBitmapContextGetBytesPerRow(one->Handle), 128u);
  EXPECT_EQ(one->PixelData->Size(), 4096u);
  EXPECT_EQ(CGContext::Create(32, 32, 8, nullptr, 1, nullptr), nullptr);
  // A caller's buffer must hold every row.
  EXPECT_EQ(CGContext::Create(32, 32, 8, rgb, 1, MemoryBlock::Create(4095)), nullptr);
  auto given = MemoryBlock::Create(4096);
  auto c2 = CGContext::Create(32, 32, 8, rgb, 1, given);
  ASSERT_TRUE(c2);
  c2->ForeColor(opaque(1, 1, 1));
  c2->FillRect(CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(given->Byte(3), 255); // the top-left pixel, first in the buffer
}

TEST(CGContextWrapper, AdoptedContextsAndEnding) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGContextRef raw = CGBitmapContextCreate(nullptr, 30, 20, 8, 0, rgb, 1);
  {
    auto kept = CGContext::createWithHandle(raw, true, CGSize{50, 60});
    EXPECT_FLOAT_EQ(kept->Area.width, 50);
    EXPECT_EQ(CFGetRetainCount(raw), 2);
    EXPECT_EQ(kept->ColorSpace, nullptr);
    auto a = kept->GetColorSpace(), b = kept->GetColorSpace();
    EXPECT_NE(a, b);
    EXPECT_EQ(kept->ColorSpace, nullptr);
    kept->Close();
    EXPECT_EQ(CFGetRetainCount(raw), 1);
    kept->Close();
    EXPECT_EQ(CFGetRetainCount(raw), 1);
  }
  EXPECT_EQ(CFGetRetainCount(raw), 1);
  auto adopted = CGContext::createWithHandle(raw, false, CGSize{0, 0});
  EXPECT_FLOAT_EQ(adopted->Area.width, 30);
  EXPECT_FLOAT_EQ(adopted->Area.height, 20);
  CGColorSpaceRelease(rgb);
}

TEST(CGContextWrapper, FlipContextTurnsTheTransform) {
  Bitmap bm(40, 200);
  bm.c->flipContext();
  EXPECT_TRUE(bm.c->isFlippedContext);
  EXPECT_TRUE(bm.c->DisableRectCorrection);
  EXPECT_EQ(bm.rec.only("CGContextTranslateCTM"), (Numbers{0, 200}));
  EXPECT_EQ(bm.rec.only("CGContextScaleCTM"), (Numbers{1, -1}));
  bm.c->ForeColor(opaque(1, 0, 0));
  bm.c->FillRect(CGRectMake(0, 20, 10, 30)); // top-left coordinates reach the system unchanged
  auto [first, last] = bm.rows(5);
  EXPECT_EQ(first, 20);
  EXPECT_EQ(last, 49);
}

TEST(CGContextWrapper, ColoursDashesAndPaths) {
  Bitmap bm(10, 10);
  auto red = opaque(1, 0, 0);
  bm.c->ForeColor(red);
  bm.c->SetFillColor(nullptr);
  bm.c->ForeColor(nullptr);
  EXPECT_EQ(bm.c->ForeColor(), red);
  EXPECT_EQ(bm.rec.count("CGContextSetFillColorWithColor"), 1u);
  EXPECT_THROW(bm.c->SetStrokeColor(nullptr), NilObjectException);
  bm.c->SetLineDash(4, 2);
  EXPECT_EQ(bm.rec.only("CGContextSetLineDash"), (Numbers{4, 2, 4, 2}));
  bm.c->BeginPath();
  bm.c->BeginPath();
  bm.c->EndPath();
  bm.c->EndPath();
  EXPECT_EQ(bm.rec.count("CGContextBeginPath"), 1u);
  EXPECT_EQ(bm.rec.count("CGContextClosePath"), 1u);
  bm.c->Rotate(90);
  EXPECT_NEAR(bm.rec.only("CGContextRotateCTM")[0], std::numbers::pi / 2, 1e-6);
  EXPECT_THROW(bm.c->DrawPath(nullptr, 0), NilObjectException);
}

TEST(CGContextWrapper, LinesAndPolygonsMirror) {
  Bitmap bm(100, 100);
  bm.c->DrawLine(1, 2, 3, 4);
  EXPECT_EQ(bm.rec.only("CGContextMoveToPoint"), (Numbers{1, 98}));
  EXPECT_EQ(bm.rec.only("CGContextAddLineToPoint"), (Numbers{3, 96}));
  bm.rec.clear();
  bm.c->DisableRectCorrection = true;
  bm.c->DrawLine(1, 2, 3, 4);
  EXPECT_EQ(bm.rec.only("CGContextMoveToPoint"), (Numbers{1, 2}));
  bm.rec.clear();
  std::vector<int32_t> few = {0, 1};
  bm.c->DrawPolygon(&few, 0);
  EXPECT_EQ(bm.rec.count("CGContextBeginPath"), 0u);
  std::vector<int32_t> triangle = {0, 10, 20, 30, 40, 50};
  bm.c->DrawPolygon(&triangle, 0);
  EXPECT_EQ(triangle.size(), 7u);
  EXPECT_EQ(bm.rec.only("CGContextMoveToPoint"), (Numbers{10, 80})); // mirrored all the same
  EXPECT_EQ(bm.rec.named("CGContextAddLineToPoint").back().args, (Numbers{50, 100}));
  EXPECT_THROW(bm.c->DrawPolygon(nullptr, 0), NilObjectException);
}

TEST(CGContextWrapper, SaveStateKeepsOneArea) {
  Bitmap bm(400, 300);
  bm.c->RestoreState(); // nothing saved: Area stays
  EXPECT_FLOAT_EQ(bm.c->Area.width, 400);
  bm.c->SaveState();
  bm.c->SetClipping(0, 0, 50, 50);
  EXPECT_FLOAT_EQ(bm.c->Area.width, 50);
  bm.c->RestoreState();
  EXPECT_FLOAT_EQ(bm.c->Area.width, 400);
  bm.c->SaveState();
  bm.c->Area = CGSize{200, 100};
  bm.c->SaveState();
  bm.c->Area = CGSize{10, 10};
  bm.c->RestoreState();
  bm.c->RestoreState();
  EXPECT_FLOAT_EQ(bm.c->Area.width, 200);
}

TEST(CGContextWrapper, ClippingMakesANewDrawingArea) {
  Bitmap bm(400, 300);
  bm.c->SetClipping(20, 30, 100, 50);
  EXPECT_EQ(bm.rec.only("CGContextTranslateCTM"), (Numbers{20, 220}));
  EXPECT_EQ(bm.rec.only("CGContextClipToRect"), (Numbers{0, 0, 100, 50}));
  EXPECT_FLOAT_EQ(bm.c->Area.width, 100);
  EXPECT_FLOAT_EQ(bm.c->Area.height, 50);
  CGRect box = bm.c->GetClipBoundingBox();
  EXPECT_FLOAT_EQ(box.origin.x, 0);
  EXPECT_FLOAT_EQ(box.origin.y, 0);
  EXPECT_FLOAT_EQ(box.size.width, 100);
  EXPECT_FLOAT_EQ(box.size.height, 50);
  bm.c->ForeColor(opaque(1, 0, 0));
  bm.c->FillRect(CGRectMake(-50, -50, 500, 500));
  auto [first, last] = bm.rows(60);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(last, 79);
  EXPECT_EQ(bm.alphaAt(19, 50), 0);
  EXPECT_EQ(bm.alphaAt(20, 50), 255);
  EXPECT_EQ(bm.alphaAt(119, 50), 255);
  EXPECT_EQ(bm.alphaAt(120, 50), 0);
  // A second clip is taken inside the first.
  bm.c->SetClipping(10, 10, 500, 500);
  EXPECT_LE(bm.c->GetClipBoundingBox().size.width, 90);

  Bitmap off(400, 300);
  off.c->DisableRectCorrection = true;
  off.c->SetClipping(20, 30, 100, 50);
  EXPECT_EQ(off.rec.only("CGContextTranslateCTM"), (Numbers{20, 30}));
}

TEST(CGContextWrapper, ShadowAnglesTurnFromStraightBelow) {
  struct Case {
    float angle, x, y;
  } cases[] = {{0, 0, -10}, {90, 10, 0}, {180, 0, 10}, {270, -10, 0}, {45, 7.071f, -7.071f}};
  for (const Case& k : cases) {
    Bitmap bm(10, 10);
    bm.c->SetShadow(k.angle, 10, 3);
    auto args = bm.rec.only("CGContextSetShadow");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_NEAR(args[0], k.x, 0.01) << k.angle;
    EXPECT_NEAR(args[1], k.y, 0.01) << k.angle;
    EXPECT_EQ(args[2], 3);
  }
  Bitmap bm(10, 10);
  EXPECT_THROW(bm.c->SetShadowWithColor(0, 10, 3, nullptr), NilObjectException);
  EXPECT_EQ(bm.rec.count("CGContextSetShadowWithColor"), 0u);
  bm.c->SetShadowWithColor(90, 4, 0, opaque(0, 0, 1));
  EXPECT_TRUE(near(bm.rec.only("CGContextSetShadowWithColor"), Numbers{4, 0, 0, 0, 0, 1, 1}));
}

TEST(CGContextWrapper, GradientsInTheirTwoRoads) {
  Bitmap bm(100, 100);
  auto red = opaque(1, 0, 0), blue = opaque(0, 0, 1);
  bm.c->DrawGradient(CGRectMake(10, 20, 40, 30), red, blue, 0);
  // Second colour at location 0, on the bottom edge of the corrected rectangle.
  EXPECT_TRUE(near(bm.rec.only("CGContextDrawLinearGradient"),
                   Numbers{30, 50, 30, 80, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1}));
  bm.c->DrawGradient(CGRectMake(0, 30, 100, 40), red, blue, 1);
  auto radial = bm.rec.only("CGContextDrawRadialGradient");
  ASSERT_GE(radial.size(), 7u);
  EXPECT_EQ(Numbers(radial.begin(), radial.begin() + 7), (Numbers{50, 50, 50, 50, 50, 0, 0}));
  bm.rec.clear();
  bm.c->DrawGradient(CGRectMake(0, 0, 10, 10), red, blue, 2);
  EXPECT_TRUE(bm.rec.calls.empty());
  bm.c->DrawLinearGradient(CGPoint{10, 50}, red, CGPoint{10, 90}, blue);
  auto linear = bm.rec.only("CGContextDrawLinearGradient");
  EXPECT_EQ(Numbers(linear.begin(), linear.begin() + 4), (Numbers{10, 50, 10, 10}));

  CGContext::LegacyMode = true;
  bm.rec.clear();
  bm.c->DrawLinearGradient(CGPoint{10, 50}, red, CGPoint{10, 90}, blue);
  EXPECT_TRUE(bm.rec.calls.empty());
  bm.c->DrawGradient(CGRectMake(0, 0, 50, 10), red, blue, 0);
  EXPECT_EQ(bm.rec.count("CGContextDrawPath"), 11u);
  EXPECT_EQ(bm.rec.only("CGContextSetShouldAntialias"), Numbers{0});
  bm.rec.clear();
  bm.c->DrawGradient(CGRectMake(0, 0, 100, 40), red, blue, 1);
  EXPECT_EQ(bm.rec.count("CGContextFillEllipseInRect"), 21u); // n from the height: 20
  CGContext::LegacyMode = false;
}

TEST(CGContextWrapper, ImagesStayUprightAlsoWhenFlipped) {
  // Red top half, blue bottom half.
  auto source = Picture::Create(50, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      source->scanLine(y)[x] = y < 15 ? 0xFFFF0000u : 0xFF0000FFu;
  CGImagePtr image = CGImage::CreateWithRBPictureIgnoreMask(source);
  ASSERT_TRUE(image);
  for (bool flipped : {false, true}) {
    Bitmap bm(100, 200);
    if (flipped)
      bm.c->flipContext();
    bm.rec.clear();
    const CGAffineTransform before = CGContextGetCTM(bm.c->Handle);
    bm.c->DrawImage(image, CGRectMake(10, 20, 50, 30));
    if (!flipped) {
      EXPECT_EQ(bm.rec.only("CGContextDrawImage"), (Numbers{10, 150, 50, 30}));
    }
    EXPECT_TRUE(CGAffineTransformEqualToTransform(before, CGContextGetCTM(bm.c->Handle)));
    auto [first, last] = bm.rows(30);
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 49);
    const auto* data = static_cast<const uint8_t*>(CGBitmapContextGetData(bm.c->Handle));
    const size_t row = CGBitmapContextGetBytesPerRow(bm.c->Handle);
    EXPECT_EQ(data[22 * row + 4 * 30], 255) << flipped;     // red on top
    EXPECT_EQ(data[47 * row + 4 * 30 + 2], 255) << flipped; // blue below
  }
  Bitmap bm(10, 10);
  EXPECT_THROW(bm.c->DrawImage(nullptr, CGRectMake(0, 0, 1, 1)), NilObjectException);
  CGContext::LegacyMode = true;
  bm.c->DrawImageTiled(image, CGRectMake(0, 0, 5, 5));
  EXPECT_EQ(bm.rec.count("CGContextDrawTiledImage"), 0u);
  CGContext::LegacyMode = false;
  bm.c->DrawImageTiled(image, CGRectMake(0, 0, 5, 5));
  EXPECT_EQ(bm.rec.only("CGContextDrawTiledImage"), (Numbers{0, 5, 5, 5}));
}

TEST(CGContextWrapper, IconRectangles) {
  QImage pixels(4, 4, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  IconRef icon = IconRefCreateWithQIcon(QIcon(QPixmap::fromImage(pixels)));
  Bitmap bm(100, 100);
  bm.c->DrawIcon(nullptr, CGRectMake(10, 20, 32, 32), 0);
  EXPECT_EQ(bm.rec.count("PlotIconRefInContext"), 0u);
  bm.c->DrawIcon(icon, CGRectMake(10, 20, 32, 32), 0);
  EXPECT_EQ(bm.rec.only("PlotIconRefInContext"), (Numbers{10, 48, 32, 32, 0}));
  bm.rec.clear();
  bm.c->DisableRectCorrection = true;
  bm.c->DrawIcon(icon, CGRectMake(10, 20, 32, 32), kTransformSelected);
  EXPECT_EQ(bm.rec.only("PlotIconRefInContext"), (Numbers{10, 20, 32, 32, kTransformSelected}));
  ReleaseIconRef(icon);
}

TEST(CGContextWrapper, SnapshotsWithCopiedProperties) {
  Bitmap bm(8, 6);
  EXPECT_EQ(bm.c->CreateCGImage(nullptr)->Properties, nullptr);
  auto properties = std::make_shared<CGImageProperties>();
  properties->Orientation(6);
  CGImagePtr image = bm.c->CreateCGImage(properties);
  ASSERT_TRUE(image && image->Properties);
  EXPECT_NE(image->Properties->Handle(), properties->Handle());
  EXPECT_EQ(image->Properties->Orientation(), 6);
  image->Properties->Orientation(3);
  EXPECT_EQ(properties->Orientation(), 6);
  EXPECT_EQ(image->Width(), 8);
  auto window = CGContext::createWithHandle(nullptr, false, CGSize{1, 1});
  EXPECT_EQ(window->CreateCGImage(properties), nullptr);
}

class PaintingWidget : public QWidget {
public:
  CGContextPtr seen;
  bool inPaint = false;

protected:
  void paintEvent(QPaintEvent*) override {
    inPaint = true;
    seen = CGContext::CreateWithWindow(this);
    if (seen) {
      seen->ForeColor(CGColor::RGB(0, 1, 0, 1));
      seen->FillRect(CoreGraphics::CGRectMake(0, 0, 10, 10));
      seen->Close();
    }
  }
};

TEST(CGContextWrapper, WindowAndControlContexts) {
  PaintingWidget w;
  w.resize(30, 20);
  EXPECT_EQ(CGContext::CreateWithWindow(&w), nullptr); // outside its paint event
  const QImage shot = w.grab().toImage();
  ASSERT_TRUE(w.inPaint);
  ASSERT_TRUE(w.seen);
  EXPECT_EQ(w.seen->Handle, nullptr);
  EXPECT_EQ(w.seen->QDContextRef, nullptr);
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 255, 0)); // top-left: correction is on
  QWidget lonely;
  EXPECT_EQ(CGContext::CreateWithRectControl(&lonely), nullptr);
}

TEST(CGContextWrapper, TextFontsAndMetrics) {
  Bitmap bm(300, 500);
  EXPECT_FLOAT_EQ(bm.c->TextHeight(), 0);
  EXPECT_EQ(bm.c->TextAscent(), 0);
  bm.c->SetTextFont("SmallSystem", 9);
  CTFont small("SmallSystem", 9);
  EXPECT_FLOAT_EQ(bm.c->TextHeight(), small.Height());
  EXPECT_EQ(bm.c->TextAscent(), static_cast<int32_t>(small.Ascent()));
  EXPECT_EQ(bm.rec.count("CGContextSelectFont"), 0u);
  CGContext::LegacyMode = true;
  bm.c->SetTextFont("System", 20);
  EXPECT_EQ(bm.rec.only("CGContextSelectFont"), Numbers{13}); // the theme's size, not 20
  CGContext::LegacyMode = false;
}

TEST(CGContextWrapper, StringSizeLaysOutInvisibly) {
  Bitmap bm(300, 500);
  bm.c->SetTextFont("DejaVu Sans", 20);
  const CGSize size = bm.c->StringSize("Hello");
  EXPECT_EQ(bm.rec.named("CGContextSetTextDrawingMode").back().args, Numbers{3});
  CTFont font("DejaVu Sans", 20);
  EXPECT_GT(size.width, 40);
  EXPECT_NEAR(size.height, font.Ascent(), 1.0); // from the top of the area to the baseline
  for (int y = 0; y < 500; y += 7)
    for (int x = 0; x < 300; x += 3)
      ASSERT_EQ(bm.alphaAt(x, y), 0);
  bm.c->DisableRectCorrection = true;
  const CGSize raw = bm.c->StringSize("Hello");
  EXPECT_NEAR(raw.height, 4000 - font.Ascent(), 1.0); // the text position's own y

  // The next draw sets its mode again and draws.
  bm.c->DisableRectCorrection = false;
  bm.c->ForeColor(opaque(0, 0, 0));
  bm.c->DrawString("Hello", CGRectMake(0, 0, 300, 100), 0);
  int painted = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x)
      painted += bm.alphaAt(x, y) > 0;
  EXPECT_GT(painted, 50);
}

TEST(CGContextWrapper, TextWrapsInsideTheRectangle) {
  Bitmap bm(300, 300);
  bm.c->SetTextFont("DejaVu Sans", 12);
  bm.c->ForeColor(opaque(0, 0, 0));
  bm.c->DrawString("one two three four five six seven eight", CGRectMake(10, 10, 60, 200), 0);
  EXPECT_GT(bm.rec.only("CTFrameDraw")[0], 3); // several lines
  for (int y = 0; y < 300; ++y)
    for (int x = 72; x < 300; x += 2)
      ASSERT_EQ(bm.alphaAt(x, y), 0) << x << " " << y;
  EXPECT_THROW(bm.c->DrawCFString(nullptr, CGRectMake(0, 0, 1, 1), 0), NilObjectException);
}

TEST(CGContextWrapper, ThemeTextOrientations) {
  Bitmap bm(200, 100);
  bm.c->DrawThemeText("Title", CGRectMake(10, 10, 100, 20), 0, -1, 1, 0, 0);
  auto box = bm.rec.only("HIThemeDrawTextBox");
  EXPECT_EQ(Numbers(box.begin(), box.begin() + 4), (Numbers{10, 70, 100, 20}));
  EXPECT_EQ(box[4], 0); // font
  EXPECT_EQ(box[5], 1); // horizontal flush
  EXPECT_EQ(box.back(), kHIThemeOrientationInverted);
  bm.c->flipContext();
  bm.rec.clear();
  bm.c->DrawThemeCFString(std::make_shared<CFString>("Title"), CGRectMake(0, 0, 100, 20), 1, -1, 0,
                          0, 0);
  EXPECT_EQ(bm.rec.only("HIThemeDrawTextBox").back(), kHIThemeOrientationNormal);
  bm.rec.clear();
  bm.c->DrawThemeText("Title", CGRectMake(0, 0, 100, 20), 1, -1, 0, 0, 0);
  EXPECT_EQ(bm.rec.only("HIThemeDrawTextBox").back(), kHIThemeOrientationInverted);
  bm.rec.clear();
  bm.c->DrawString_OLD("x", 1, 2, 3);
  EXPECT_TRUE(bm.rec.calls.empty());
}

} // namespace
