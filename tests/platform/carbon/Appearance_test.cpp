#include <gtest/gtest.h>

#include <QImage>

#include "platform/carbon/Appearance.h"
#include "platform/coregraphics/CGBitmapContext.h"

namespace {

TEST(Appearance, ThemeFontsHaveTheirSizes) {
  unsigned char name[256] = {};
  SInt16 size = 0;
  Style style = 9;
  ASSERT_EQ(GetThemeFont(kThemeSystemFont, smSystemScript, name, &size, &style), 0);
  EXPECT_EQ(size, 13);
  EXPECT_GT(name[0], 0);
  EXPECT_EQ(style, 0);
  ASSERT_EQ(GetThemeFont(kThemeSmallSystemFont, smSystemScript, name, &size, &style), 0);
  EXPECT_EQ(size, 11);
  EXPECT_NE(GetThemeFont(999, smSystemScript, name, &size, &style), 0);
}

TEST(Appearance, TextColoursAndBrushes) {
  RGBColor c{};
  ASSERT_EQ(GetThemeTextColor(kThemeTextColorWhite, 32, true, &c), 0);
  EXPECT_EQ(c.red, 65535);
  EXPECT_EQ(c.blue, 65535);
  EXPECT_NE(GetThemeTextColor(1000, 32, true, &c), 0);
  CGColorRef black = nullptr;
  ASSERT_EQ(HIThemeBrushCreateCGColor(kThemeBrushBlack, &black), 0);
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
  return {first, last};
}

TEST(Appearance, TextBoxStandsUprightInBothOrientations) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  for (HIThemeOrientation o : {kHIThemeOrientationInverted, kHIThemeOrientationNormal}) {
    CGContextRef c =
        CGBitmapContextCreate(nullptr, 200, 100, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
    if (o == kHIThemeOrientationNormal) {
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
    auto width = [&](int y) {
      int n = 0;
      for (int x = 0; x < 200; ++x)
        n += qAlpha(view.pixel(x, y)) > 128;
      return n;
    };
    EXPECT_GT(width(first + 1), 2 * width(last - 1)) << o;
    CGContextRelease(c);
  }
  CGColorSpaceRelease(rgb);
}

} // namespace
