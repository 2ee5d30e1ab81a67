#include "platform/carbon/ThemeDrawing.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>

#include "platform/coregraphics/CGBitmapContext.h"
#include "tests/graphics/RecordingContext.h"

namespace {

// A flipped bitmap context (top-left user space) with a recorder.
class Faces : public ::testing::Test {
protected:
  void SetUp() override {
    rgb_ = CGColorSpaceCreateDeviceRGB();
    c_ =
        CGBitmapContextCreate(nullptr, kWidth, kHeight, 8, 0, rgb_, kCGImageAlphaPremultipliedLast);
    CGContextTranslateCTM(c_, 0, kHeight);
    CGContextScaleCTM(c_, 1, -1);
    rec_.attach(c_);
  }
  void TearDown() override {
    CGContextRelease(c_);
    CGColorSpaceRelease(rgb_);
    rec_.clear();
  }
  // A new blank context.
  void fresh() {
    TearDown();
    SetUp();
  }
  QImage image() const {
    return QImage(static_cast<const uchar*>(CGBitmapContextGetData(c_)), kWidth, kHeight,
                  static_cast<qsizetype>(CGBitmapContextGetBytesPerRow(c_)),
                  QImage::Format_RGBA8888_Premultiplied)
        .copy();
  }
  // The painted rows and columns: {first row, last row, first column, last column}.
  std::array<int, 4> painted() const {
    const QImage img = image();
    std::array<int, 4> r{-1, -1, -1, -1};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (qAlpha(img.pixel(x, y)) > 0) {
          if (r[0] < 0)
            r[0] = y;
          r[1] = y;
          r[2] = r[2] < 0 ? x : std::min(r[2], x);
          r[3] = std::max(r[3], x);
        }
    return r;
  }
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 60;
  CGColorSpaceRef rgb_ = nullptr;
  CGContextRef c_ = nullptr;
  RecordingContext rec_;
};

TEST_F(Faces, ButtonFillsItsRectangleAndReportsItsRecord) {
  const HIRect r{{10, 10}, {80, 20}};
  HIThemeButtonDrawInfo info;
  info.state = kThemeStatePressedUp;
  info.kind = kThemePushButtonNormal;
  info.value = kThemeButtonOn;
  info.adornment = kThemeAdornmentDefault | kThemeAdornmentFocus;
  ASSERT_EQ(HIThemeDrawButton(&r, &info, c_, kHIThemeOrientationNormal, nullptr), 0);
  EXPECT_TRUE(near(rec_.only("HIThemeDrawButton"), {10, 10, 80, 20, 2, 25, 1, 5, 0}));
  const auto p = painted();
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 29);
  EXPECT_EQ(p[2], 10);
  EXPECT_EQ(p[3], 89);
}

TEST_F(Faces, LiftedKindsSitTwoPixelsLower) {
  for (ThemeButtonKind kind : {kThemeRoundButton, kThemeLargeRoundButton, kThemeLightFlatButton}) {
    fresh();
    const HIRect r{{20, 8}, {24, 24}};
    HIThemeButtonDrawInfo info;
    info.state = kThemeStateActive;
    info.kind = kind;
    HIThemeDrawButton(&r, &info, c_, kHIThemeOrientationNormal, nullptr);
    const auto p = painted();
    EXPECT_GE(p[0], 10) << kind;
    EXPECT_LE(p[1], 33) << kind;
  }
}

TEST_F(Faces, SegmentSeparatorComesOnlyFromItsAdornment) {
  const QColor dark = QGuiApplication::palette().color(QPalette::Active, QPalette::Dark);
  auto rightEdge = [&](UInt32 adornment) {
    fresh();
    const HIRect r{{0, 0}, {50, 20}};
    HIThemeSegmentDrawInfo info;
    info.state = kThemeStateActive;
    info.position = kHIThemeSegmentPositionMiddle;
    info.adornment = adornment;
    HIThemeDrawSegment(&r, &info, c_, kHIThemeOrientationNormal);
    EXPECT_TRUE(
        near(rec_.only("HIThemeDrawSegment"), {0, 0, 50, 20, 1, 0, 0, 0, 1, double(adornment), 0}));
    const QColor at = image().pixelColor(49, 10);
    return at;
  };
  const QColor with = rightEdge(kThemeAdornmentTrailingSeparator);
  const QColor without = rightEdge(0);
  EXPECT_NE(with, without);
  EXPECT_LT(std::abs(with.red() - dark.red()), 40);
}

TEST_F(Faces, SliderThumbStandsAtItsValue) {
  // Thumb 15 long: value 50 of 0..100 on 115 pixels puts its left edge at 50.
  auto thumbColumns = [&](SInt32 value) {
    fresh();
    HIThemeTrackDrawInfo info;
    info.kind = kThemeSliderMedium;
    info.bounds = HIRect{{0, 0}, {115, 20}};
    info.min = 0;
    info.max = 100;
    info.value = value;
    info.attributes = kThemeTrackHorizontal | kThemeTrackShowThumb | kThemeTrackThumbRgnIsNotGhost;
    const HIRect ghost{};
    HIThemeDrawTrack(&info, &ghost, c_, kHIThemeOrientationNormal);
    // The thumb reaches row 4, the lane does not.
    const QImage img = image();
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x)
      if (qAlpha(img.pixel(x, 4)) > 0) {
        if (first < 0)
          first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  // Its middle at the left edge plus half its length.
  auto middle = [&](SInt32 value) {
    const auto [first, last] = thumbColumns(value);
    return (first + last) / 2.0;
  };
  EXPECT_NEAR(middle(50), 57.5, 1);
  EXPECT_NEAR(middle(0), 7.5, 1);
  EXPECT_NEAR(middle(100), 107.5, 1);
}

TEST_F(Faces, TrackAndTicksReportTheirRecords) {
  HIThemeTrackDrawInfo info;
  info.kind = kThemeSliderSmall;
  info.bounds = HIRect{{5, 6}, {100, 20}};
  info.min = 1;
  info.max = 9;
  info.value = 4;
  info.attributes = 13;
  info.enableState = kThemeTrackDisabled;
  info.thumbDir = kThemeThumbDownward;
  const HIRect ghost{{7, 6}, {12, 12}};
  HIThemeDrawTrack(&info, &ghost, c_, kHIThemeOrientationNormal);
  HIThemeDrawTrackTickMarks(&info, 5, c_, kHIThemeOrientationNormal);
  EXPECT_TRUE(near(rec_.only("HIThemeDrawTrack"),
                   {6, 5, 6, 100, 20, 1, 9, 4, 13, 1, 2, 0, 7, 6, 12, 12, 0}));
  EXPECT_TRUE(
      near(rec_.only("HIThemeDrawTrackTickMarks"), {6, 5, 6, 100, 20, 1, 9, 4, 13, 1, 2, 5, 0}));
}

TEST_F(Faces, SplitterFillsItsRectangle) {
  const HIRect r{{30, 0}, {10, 50}};
  HIThemeSplitterDrawInfo info;
  info.state = kThemeStateActive;
  HIThemeDrawPaneSplitter(&r, &info, c_, kHIThemeOrientationNormal);
  EXPECT_TRUE(near(rec_.only("HIThemeDrawPaneSplitter"), {30, 0, 10, 50, 1, 0, 0}));
  const auto p = painted();
  EXPECT_EQ(p[2], 30);
  EXPECT_EQ(p[3], 39);
  EXPECT_EQ(p[1], 49);
}

TEST(ThemeDrawing, MetricsFromOneTable) {
  struct Case {
    ThemeMetric metric;
    SInt32 pixels;
  };
  for (const Case& c : {Case{19, 20}, Case{35, 17}, Case{98, 15}, Case{131, 15}, Case{43, 12},
                        Case{93, 10}, Case{50, 18}}) {
    SInt32 v = -1;
    ASSERT_EQ(GetThemeMetric(c.metric, &v), 0) << c.metric;
    EXPECT_EQ(v, c.pixels) << c.metric;
  }
  SInt32 untouched = 7;
  EXPECT_NE(GetThemeMetric(9999, &untouched), 0);
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(ThemeThumbLengthFor(kThemeSliderSmall), 12);
  EXPECT_EQ(ThemeThumbLengthFor(kThemeSliderMedium), 15);
}

} // namespace
