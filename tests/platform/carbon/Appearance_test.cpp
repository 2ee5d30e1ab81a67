/*
 * Checks the theme calls for fonts, colours, the theme's name and text drawing against the
 * application's Qt palette and style. Colour tests compare the record a call fills with the
 * palette role expected for that number, and check that a failed call leaves the record alone. The
 * drawing test paints into a bitmap and inspects its pixels. Two switches change state outside any
 * one test, a missing theme and a replaced identifier, so the tests that use them put them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>

#include "platform/carbon/Appearance.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "tests/support/DistinctPalette.h"

namespace {

TEST(Appearance, ThemeFontsHaveTheirSizes) {
  unsigned char name[256] = {};
  SInt16 size = 0;
  // Starts at 9, so the 0 expected below can only have been written by the call.
  Style style = 9;
  ASSERT_EQ(GetThemeFont(kThemeSystemFont, smSystemScript, name, &size, &style), 0);
  EXPECT_EQ(size, 13);
  // The name is a Pascal string: its first byte is the length, so above 0 means a name was given.
  EXPECT_GT(name[0], 0);
  EXPECT_EQ(style, 0);
  ASSERT_EQ(GetThemeFont(kThemeSmallSystemFont, smSystemScript, name, &size, &style), 0);
  EXPECT_EQ(size, 11);
  EXPECT_NE(GetThemeFont(999, smSystemScript, name, &size, &style), 0);
}

TEST(Appearance, TextColoursAndBrushes) {
  RGBColor c{};
  ASSERT_EQ(GetThemeTextColor(kThemeTextColorWhite, 32, true, &c), 0);
  // Channels have 16 bits, so full intensity is 65535, not 255.
  EXPECT_EQ(c.red, 65535);
  EXPECT_EQ(c.blue, 65535);
  EXPECT_NE(GetThemeTextColor(1000, 32, true, &c), 0);
  CGColorRef black = nullptr;
  ASSERT_EQ(HIThemeBrushCreateCGColor(kThemeBrushBlack, &black), 0);
  EXPECT_EQ(kThemeBrushBlack, -2);
  EXPECT_FLOAT_EQ(CGColorGetComponents(black)[0], 0);
  EXPECT_FLOAT_EQ(CGColorGetAlpha(black), 1);
  CGColorRelease(black);
  CGColorRef none = nullptr;
  EXPECT_NE(HIThemeBrushCreateCGColor(999, &none), 0);
  EXPECT_EQ(none, nullptr);
}

// Rows of the image that hold painted pixels.
std::pair<int, int> paintedRows(CGContextRef c) {
  const int h = static_cast<int>(CGBitmapContextGetHeight(c));
  const int w = static_cast<int>(CGBitmapContextGetWidth(c));
  int first = -1, last = -1;
  for (int y = 0; y < h; ++y) {
    // Rows may be padded, so the step is the context's own bytes per row and not four times the
    // width. The fourth byte of a pixel is its alpha, which holds only for bitmaps with alpha
    // stored last.
    const auto* row = static_cast<const uint8_t*>(CGBitmapContextGetData(c)) +
                      y * CGBitmapContextGetBytesPerRow(c);
    for (int x = 0; x < w; ++x)
      if (row[4 * x + 3]) {
        if (first < 0)
          first = y;
        last = y;
        break;
      }
  }
  // Both are -1 when nothing was painted. Rows between the two may still be blank.
  return {first, last};
}

class ThemeTables : public ::testing::Test {
protected:
  // Runs even when an assertion ends a test early, so later tests don't find the theme missing.
  void TearDown() override { SetThemeColoursMissingForTesting(false); }
  DistinctPalette palette_;
};

QColor asQColor(const RGBColor& c) {
  // An 8-bit channel widened to 16 bits is multiplied by 257, since 255 * 257 = 65535. Dividing
  // undoes it exactly: 32896 / 257 = 128.
  return QColor(c.red / 257, c.green / 257, c.blue / 257);
}

TEST_F(ThemeTables, BrushesAndTextColoursComeFromTheirRoles) {
  struct Case {
    int number;
    bool text;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  // The flag says whether a number is a text colour or a brush. Negative brushes are valid: -5 and
  // -4 share the highlight role and differ only in active or inactive group.
  const Case cases[] = {
      {15, false, QPalette::Active, QPalette::Base},
      {19, false, QPalette::Active, QPalette::Highlight},
      {-5, false, QPalette::Active, QPalette::Highlight},
      {-4, false, QPalette::Inactive, QPalette::Highlight},
      {24, false, QPalette::Active, QPalette::Highlight},
      {27, false, QPalette::Active, QPalette::Dark},
      {28, false, QPalette::Active, QPalette::Mid},
      {35, false, QPalette::Active, QPalette::HighlightedText},
      {56, false, QPalette::Active, QPalette::Base},
      {57, false, QPalette::Active, QPalette::AlternateBase},
      {34, true, QPalette::Active, QPalette::Text},
      {36, true, QPalette::Disabled, QPalette::Text},
  };
  for (const Case& c : cases) {
    RGBColor got{1, 2, 3};
    const OSStatus err =
        c.text ? GetThemeTextColor(static_cast<ThemeTextColor>(c.number), 32, true, &got)
               : GetThemeBrushAsColor(static_cast<ThemeBrush>(c.number), 32, true, &got);
    ASSERT_EQ(err, 0) << c.number;
    EXPECT_EQ(asQColor(got), QGuiApplication::palette().color(c.group, c.role)) << c.number;
  }
  RGBColor white{};
  ASSERT_EQ(GetThemeBrushAsColor(kThemeBrushWhite, 32, true, &white), 0);
  EXPECT_EQ(white.red, 65535);
}

TEST_F(ThemeTables, UnknownNumbersAndAMissingThemeLeaveTheRecord) {
  // Odd starting values, so that any write by a failing call would show.
  RGBColor got{1, 2, 3};
  EXPECT_NE(GetThemeBrushAsColor(999, 32, true, &got), 0);
  EXPECT_EQ(got.red, 1);
  SetThemeColoursMissingForTesting(true);
  // Brush 15 and text colour 34 are known numbers, so these calls fail because of the missing
  // theme and not because of the number.
  EXPECT_NE(GetThemeBrushAsColor(15, 32, true, &got), 0);
  EXPECT_NE(GetThemeTextColor(34, 32, true, &got), 0);
  EXPECT_EQ(got.green, 2);
}

TEST(Appearance, ThemeIdentifierIsTheStyleName) {
  CFStringRef id = nullptr;
  ASSERT_EQ(CopyThemeIdentifier(&id), 0);
  EXPECT_EQ(CFStringGetUTF8String(id), QApplication::style()->name().toStdString());
  CFRelease(id);
  SetThemeIdentifierForTesting(std::string());
  EXPECT_NE(CopyThemeIdentifier(&id), 0);
  // Drops the override, which would otherwise stay in force for later tests in the same run.
  SetThemeIdentifierForTesting(std::nullopt);
}

TEST(Appearance, TextBoxStandsUprightInBothOrientations) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  for (HIThemeOrientation o : {kHIThemeOrientationInverted, kHIThemeOrientationNormal}) {
    CGContextRef c =
        CGBitmapContextCreate(nullptr, 200, 100, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
    if (o == kHIThemeOrientationNormal) {
      // Turns y into 100 - y, so y = 0 is the bitmap's top edge. The normal box, 0 to 30, then
      // lands on 100 to 70, the same strip the inverted box names directly. Both therefore cover
      // bitmap rows 0 to 29, and one check serves both orientations.
      CGContextTranslateCTM(c, 0, 100);
      CGContextScaleCTM(c, 1, -1);
    }
    HIThemeTextInfo info{};
    info.state = kThemeStateActive;
    info.fontID = kThemeSystemFont;
    HIThemeSetTextFill(kThemeTextColorBlack, nullptr, c, o);
    CFStringRef text = CFSTR("T");
    // The box's top 30 units, as the orientation counts them.
    const CGRect box =
        o == kHIThemeOrientationNormal ? CGRect{{0, 0}, {200, 30}} : CGRect{{0, 70}, {200, 30}};
    ASSERT_EQ(HIThemeDrawTextBox(text, &box, &info, c, o), 0);
    auto [first, last] = paintedRows(c);
    EXPECT_GE(first, 0) << o;
    EXPECT_LT(last, 30) << o;
    // Upright: a T's bar is its top row, its stem its bottom one.
    QImage view(static_cast<const uchar*>(CGBitmapContextGetData(c)), 200, 100,
                static_cast<qsizetype>(CGBitmapContextGetBytesPerRow(c)),
                QImage::Format_RGBA8888_Premultiplied);
    // Counts the mostly opaque pixels in a row, leaving out faint edge pixels. The image borrows
    // the context's memory, so this must not be called once the context is released.
    auto width = [&](int y) {
      int n = 0;
      for (int x = 0; x < 200; ++x)
        n += qAlpha(view.pixel(x, y)) > 128;
      return n;
    };
    // One row in from each end avoids rows that smoothing may have left faint. Upside down, the
    // narrow stem would come first and the comparison would fail.
    EXPECT_GT(width(first + 1), 2 * width(last - 1)) << o;
    CGContextRelease(c);
  }
  CGColorSpaceRelease(rgb);
}

} // namespace
