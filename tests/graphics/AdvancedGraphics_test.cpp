#include "graphics/AdvancedGraphics.h"

#include <gtest/gtest.h>

#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "tests/graphics/RecordingContext.h"

namespace {

using CoreGraphics::CGRectMake;

// A drawing object over a new picture, with a recorder behind its context.
struct Drawing {
  PictureRef picture;
  AdvancedGraphicsRef ag;
  RecordingContext rec;
  Drawing(int w, int h) : picture(Picture::Create(w, h)) {
    ag = AdvancedGraphicsModule::AdvancedGraphics(picture->graphics());
    rec.attach(ag->Handle);
  }
  // Ends the drawing and gives the rows (top-left) that hold colour in column x.
  std::pair<int, int> rows(int x) {
    ag->Close();
    int first = -1, last = -1;
    for (int y = 0; y < picture->Height(); ++y)
      if (picture->constScanLine(y)[x] & 0xFFFFFF) {
        if (first < 0)
          first = y;
        last = y;
      }
    return {first, last};
  }
};

TEST(AdvancedGraphics, MadeOverAGraphicsTakesItsSize) {
  Drawing d(50, 100);
  EXPECT_TRUE(d.ag->Handle);
  EXPECT_TRUE(d.ag->QDGrafPort);
  EXPECT_EQ(d.ag->Width, 50);
  EXPECT_EQ(d.ag->Height, 100);
  EXPECT_EQ(d.ag->LastError, 0);
  EXPECT_FALSE(d.ag->dontRelease);
  AdvancedGraphics none(nullptr, true);
  EXPECT_EQ(none.Handle, nullptr);
  EXPECT_FALSE(none.dontRelease);
}

TEST(AdvancedGraphics, FillRectRowsWithCorrectionOnAndOff) {
  for (bool off : {false, true}) {
    Drawing d(50, 100);
    d.ag->DisableRectCorrection = off;
    d.ag->ForeColor(Color(255, 255, 255));
    d.ag->DrawRect(CGRectMake(10, 20, 30, 40), 0);
    EXPECT_EQ(d.rec.only("CGContextFillRect"), (Numbers{10, off ? 20.0 : 40.0, 30, 40}));
    auto [first, last] = d.rows(20);
    EXPECT_EQ(first, off ? 40 : 20);
    EXPECT_EQ(last, off ? 79 : 59);
  }
}

TEST(AdvancedGraphics, RectAndOvalModes) {
  struct Case {
    int mode;
    size_t fills, strokes;
  } cases[] = {{0, 1, 0}, {2, 0, 1}, {3, 1, 1}, {1, 0, 0}, {4, 0, 0}};
  for (const Case& c : cases) {
    Drawing d(50, 100);
    d.ag->DrawRect(CGRectMake(1, 2, 3, 4), c.mode);
    d.ag->DrawOval(CGRectMake(1, 2, 3, 4), c.mode);
    EXPECT_EQ(d.rec.count("CGContextFillRect"), c.fills) << c.mode;
    EXPECT_EQ(d.rec.count("CGContextStrokeRect"), c.strokes) << c.mode;
    EXPECT_EQ(d.rec.count("CGContextFillEllipseInRect"), c.fills) << c.mode;
    EXPECT_EQ(d.rec.count("CGContextStrokeEllipseInRect"), c.strokes) << c.mode;
    if (c.mode == 3) {
      EXPECT_EQ(d.rec.names()[0], "CGContextFillRect"); // fill, then stroke
    }
  }
}

TEST(AdvancedGraphics, RoundRectCoversTheRectsPlaceInBothModes) {
  for (bool off : {false, true}) {
    Drawing d(50, 100);
    d.ag->DisableRectCorrection = off;
    d.ag->ForeColor(Color(255, 0, 0));
    d.ag->DrawRoundRect(CGRectMake(10, 20, 30, 40), 5, 0);
    auto [first, last] = d.rows(25);
    EXPECT_EQ(first, off ? 40 : 20);
    EXPECT_EQ(last, off ? 79 : 59);
  }
}

TEST(AdvancedGraphics, BareContextMirrorsAgainstTheHeightItIsGiven) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGContextRef c = CGBitmapContextCreate(nullptr, 10, 10, 8, 0, rgb, 1);
  {
    AdvancedGraphics ag(c);
    EXPECT_TRUE(ag.dontRelease);
    EXPECT_EQ(ag.Height, 0);
    CGRect r = CGRectMake(0, -100, 200, 100);
    ag.CorrectRect(r);
    EXPECT_EQ(r.origin.y, 0);
    ag.Height = 100;
    r = CGRectMake(0, 0, 200, 100);
    ag.CorrectRect(r);
    EXPECT_EQ(r.origin.y, 0);
    ag.Close(); // ends nothing: the context stays its owner's
  }
  EXPECT_EQ(CFGetRetainCount(c), 1);
  CGContextRelease(c);
  CGColorSpaceRelease(rgb);
}

TEST(AdvancedGraphics, LinesAndPathsTakeSystemCoordinates) {
  Drawing d(50, 100);
  d.ag->DrawLine(0, 0, 10, 10);
  EXPECT_EQ(d.rec.only("CGContextMoveToPoint"), (Numbers{0, 0}));
  EXPECT_EQ(d.rec.only("CGContextAddLineToPoint"), (Numbers{10, 10}));
  EXPECT_EQ(d.rec.only("CGContextClosePath"), Numbers{});
  EXPECT_EQ(d.rec.only("CGContextDrawPath"), Numbers{2});
}

TEST(AdvancedGraphics, PolygonsMirrorAndPadAnOddLastIndex) {
  Drawing d(50, 100);
  d.ag->DisableRectCorrection = true;
  std::vector<int32_t> few = {0, 5};
  d.ag->DrawPolygon(&few, 0);
  std::vector<int32_t> none = {0};
  d.ag->DrawPolygon(&none, 0);
  EXPECT_EQ(d.rec.count("CGContextBeginPath"), 0u);
  std::vector<int32_t> triangle = {0, 10, 20, 30, 40, 50};
  d.ag->DrawPolygon(&triangle, 1);
  EXPECT_EQ(triangle.size(), 7u);
  EXPECT_EQ(triangle.back(), 0);
  EXPECT_EQ(d.rec.only("CGContextMoveToPoint"), (Numbers{10, 80}));
  auto lines = d.rec.named("CGContextAddLineToPoint");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].args, (Numbers{30, 60}));
  EXPECT_EQ(lines[1].args, (Numbers{50, 100}));
  EXPECT_EQ(d.rec.count("CGContextClosePath"), 1u);
  EXPECT_EQ(d.rec.only("CGContextDrawPath"), Numbers{1});
  EXPECT_THROW(d.ag->DrawPolygon(nullptr, 0), NilObjectException);
}

TEST(AdvancedGraphics, PenDashesAlphaAndColours) {
  Drawing d(50, 100);
  d.ag->PenThickness(0.5f);
  d.ag->PenThickness(2.5f);
  auto widths = d.rec.named("CGContextSetLineWidth");
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_EQ(widths[0].args, Numbers{1});
  EXPECT_EQ(widths[1].args, Numbers{2.5});
  d.ag->SetPenDashes(4, 2);
  EXPECT_EQ(d.rec.only("CGContextSetLineDash"), (Numbers{4, 2, 4, 2}));
  d.ag->ForeColor(Color(255, 128, 0, 77));
  EXPECT_EQ(d.rec.only("CGContextSetRGBFillColor"), (Numbers{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(d.rec.only("CGContextSetRGBStrokeColor"), (Numbers{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(d.ag->ForeColor(), Color(255, 128, 0));
  d.ag->SetFillColor(Color(1, 2, 3), 0.5f);
  EXPECT_EQ(d.ag->ForeColor(), Color(255, 128, 0));
}

TEST(AdvancedGraphics, PathsBeginOnceAndCloseOnlyWhenOpen) {
  Drawing d(50, 100);
  d.ag->BeginPath();
  d.ag->BeginPath();
  d.ag->EndPath();
  d.ag->EndPath();
  EXPECT_EQ(d.rec.count("CGContextBeginPath"), 1u);
  EXPECT_EQ(d.rec.count("CGContextClosePath"), 1u);
}

TEST(AdvancedGraphics, ShadowOffsetReachesTheSystemUnchanged) {
  Drawing d(60, 60);
  d.ag->ForeColor(Color(255, 255, 255));
  d.ag->DrawRect(CGRectMake(0, 0, 60, 60), 0);
  d.ag->SetShadow(3, -3, 5);
  EXPECT_EQ(d.rec.only("CGContextSetShadow"), (Numbers{3, -3, 5}));
  d.ag->SetShadow(5, -5, 0);
  d.ag->ForeColor(Color(255, 0, 0));
  d.ag->DrawRect(CGRectMake(10, 10, 20, 20), 0);
  d.ag->Close();
  // Right of and below the shape, a third of black over the white picture is grey.
  const Pixel32 shadow = d.picture->constScanLine(32)[32];
  EXPECT_NEAR(red(shadow), 170, 1);
  EXPECT_NEAR(blue(shadow), 170, 1);
  EXPECT_EQ(red(d.picture->constScanLine(8)[32]), 255);
  EXPECT_EQ(red(d.picture->constScanLine(32)[8]), 255);
}

TEST(AdvancedGraphics, TextPointMirrorsAlways) {
  for (bool off : {false, true}) {
    Drawing d(200, 100);
    d.ag->DisableRectCorrection = off;
    d.ag->SetTextFontAndSize("DejaVu Sans", 12);
    d.ag->DrawString("Caf\xC3\xA9", 10, 20);
    // Four characters of the default encoding, one byte each.
    EXPECT_EQ(d.rec.only("CGContextShowTextAtPoint"), (Numbers{10, 80, 4}));
  }
}

TEST(AdvancedGraphics, IconRectangleGivesTheLowerEdge) {
  Drawing d(50, 100);
  d.ag->LastError = 7;
  d.ag->DrawIcon(nullptr, CGRectMake(10, 20, 32, 32), 0, 0);
  EXPECT_EQ(d.rec.count("PlotIconRefInContext"), 0u);
  EXPECT_EQ(d.ag->LastError, 7);
  QImage pixels(4, 4, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  IconRef icon = IconRefCreateWithQIcon(QIcon(QPixmap::fromImage(pixels)));
  d.ag->DrawIcon(icon, CGRectMake(10, 20, 32, 32), 0, 99);
  EXPECT_EQ(d.rec.only("PlotIconRefInContext"), (Numbers{10, 80, 32, 32, 0}));
  EXPECT_EQ(d.ag->LastError, 0);
  ReleaseIconRef(icon);
}

TEST(AdvancedGraphics, SystemGradientPutsTheSecondColourAtLocationZero) {
  Drawing d(100, 100);
  d.ag->DrawGradient(CGRectMake(10, 20, 40, 30), Color(255, 0, 0), Color(0, 0, 255), 1.0f, 0.5f, 0);
  // Corrected: y = 100 - (20 + 30) = 50; from the bottom edge up the middle.
  EXPECT_TRUE(near(d.rec.only("CGContextDrawLinearGradient"),
                   Numbers{30, 50, 30, 80, 0, 0, 0, 0, 1, 0.5, 1, 1, 0, 0, 1}));
  d.rec.clear();
  d.ag->DrawGradient(CGRectMake(0, 30, 100, 40), Color(255, 0, 0), Color(0, 0, 255), 1, 1, 2);
  auto radial = d.rec.only("CGContextDrawRadialGradient");
  ASSERT_GE(radial.size(), 7u);
  EXPECT_EQ((Numbers{radial.begin(), radial.begin() + 7}), (Numbers{50, 50, 50, 50, 50, 0, 0}));
}

TEST(AdvancedGraphics, LinearGradientHasTheFirstColourOnTop) {
  Drawing d(100, 100);
  d.ag->DrawGradient(CGRectMake(10, 20, 40, 30), Color(255, 0, 0), Color(0, 0, 255), 1, 1, 0);
  d.ag->Close();
  const Pixel32 top = d.picture->constScanLine(20)[30], bottom = d.picture->constScanLine(49)[30];
  EXPECT_GT(red(top), 240);
  EXPECT_LT(blue(top), 15);
  EXPECT_LT(red(bottom), 15);
  EXPECT_GT(blue(bottom), 240);
  EXPECT_EQ(d.picture->constScanLine(19)[30] & 0xFFFFFF, 0u); // nothing above the rectangle
}

TEST(AdvancedGraphics, DrawnGradientWithoutTheSystemFunction) {
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGGradientCreateWithColorComponents");
  Drawing d(100, 100);
  d.ag->DrawGradient(CGRectMake(0, 0, 50, 10), Color(255, 0, 0), Color(0, 0, 255), 1, 1, 0);
  EXPECT_EQ(d.rec.count("CGContextDrawLinearGradient"), 0u);
  EXPECT_EQ(d.rec.count("CGContextDrawPath"), 11u); // rows y to y + 10
  auto colours = d.rec.named("CGContextSetRGBStrokeColor");
  ASSERT_EQ(colours.size(), 11u);
  EXPECT_TRUE(near(colours.front().args, Numbers{1, 0, 0, 1}));
  EXPECT_TRUE(near(colours.back().args, Numbers{0, 0, 1, 1}, 1.01 / 255));
  EXPECT_EQ(d.rec.only("CGContextSetShouldAntialias"), Numbers{0});
  d.rec.clear();
  d.ag->DrawGradient(CGRectMake(0, 0, 100, 100), Color(255, 0, 0), Color(0, 0, 255), 1, 0.5f, 1);
  auto rings = d.rec.named("CGContextFillEllipseInRect");
  ASSERT_EQ(rings.size(), 51u);
  EXPECT_EQ(rings.back().args, (Numbers{50, 50, 0, 0}));
  auto fills = d.rec.named("CGContextSetRGBFillColor");
  EXPECT_TRUE(near(fills.front().args, Numbers{0, 0, 1, 0.5}));
  EXPECT_TRUE(near(fills.back().args, Numbers{1, 0, 0, 1}, 1.01 / 255));
}

TEST(AdvancedGraphics, MissingFunctionsRaise) {
  Drawing d(10, 10);
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGContextFillRect");
  EXPECT_THROW(d.ag->DrawRect(CGRectMake(0, 0, 1, 1), 0), FunctionNotFoundException);
}

TEST(AdvancedGraphics, CloseEndsTheBridgeOnce) {
  Drawing d(10, 10);
  d.ag->Close();
  EXPECT_EQ(d.ag->Handle, nullptr);
  EXPECT_EQ(d.ag->QDGrafPort, nullptr);
  EXPECT_TRUE(d.ag->dontRelease);
  EXPECT_EQ(d.ag->LastError, 0);
  d.ag->Close();
  EXPECT_EQ(d.ag->LastError, 0);
}

TEST(AdvancedGraphicsModule, GenericRGBIsMadeOnce) {
  CGColorSpaceRef a = AdvancedGraphicsModule::ColorSpaceGenericRGB();
  EXPECT_EQ(a, AdvancedGraphicsModule::ColorSpaceGenericRGB());
  EXPECT_EQ(a, AdvancedGraphicsModule::ColorSpaceRefDEVICERGB());
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(a), 3u);
}

} // namespace
