/*
 * Draws known shapes, gradients, images and text through the CG drawing calls and checks the
 * resulting bytes, either against numbers worked out by hand or against a Qt painter making the
 * same picture. User space has y growing upwards, while memory rows run from the top, so expected
 * rows come from height minus y. Tests get their pixels through the Bitmap wrapper, or create a
 * context themselves when they need another layout or their own buffer. Context state such as
 * colour, clip, blend mode and shadow lasts from call to call, so within a test the order of the
 * calls is part of what is tested. Closing tests cover bitmap layouts, path queries and font name
 * parsing.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/coregraphics/CGColor.h"

namespace {

// Channels are widened to int so that differences in a tolerance check can go negative and
// failures print as numbers, not characters.
struct Rgba {
  int r, g, b, a;
};

// An 8-bit RGBA bitmap (premultiplied alpha last), released with the test.
struct Bitmap {
  // Owned by the wrapper and released in the destructor. Drawing calls take it directly, and a
  // copy of the wrapper would release it twice, so keep one wrapper per context.
  CGContextRef c;
  Bitmap(int w, int h) {
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // Null data and a zero stride leave the storage and the row length to the context, which is
    // why readers must ask for the stride instead of assuming 4 * w.
    c = CGBitmapContextCreate(nullptr, w, h, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(rgb);
  }
  ~Bitmap() { CGContextRelease(c); }
  // x, y counted from the top-left pixel of the image.
  Rgba at(int x, int y) const {
    // The row offset is in bytes and uses the context's own stride, since rows may be padded.
    // Neither x nor y is range checked, so callers must stay inside the bitmap.
    const auto* row = static_cast<const uint8_t*>(CGBitmapContextGetData(c)) +
                      static_cast<size_t>(y) * CGBitmapContextGetBytesPerRow(c);
    const uint8_t* p = row + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }
  // The colour set here stays in the context after the call. The rectangle is in user space,
  // bottom-left based, unlike the coordinates of at(). Current clip, transform, blend mode, alpha
  // and shadow apply to it.
  void fill(CGRect r, int red, int green, int blue, int alpha = 255) {
    CGContextSetRGBFillColor(c, red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f);
    CGContextFillRect(c, r);
  }
};

CGRect rect(float x, float y, float w, float h) {
  return CGRect{{x, y}, {w, h}};
}

// The tolerance applies per channel, in steps of 255. A tolerance of 0 demands an exact match,
// used where no rounding is acceptable.
void expectNear(Rgba got, Rgba want, int tolerance, const char* what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

TEST(CGContext, UserSpaceIsBottomLeft) {
  Bitmap bm(50, 100);
  bm.fill(rect(10, 40, 30, 40), 255, 0, 0);
  // User y 40..80 of a 100-high context is image rows 20..59.
  EXPECT_EQ(bm.at(20, 19).a, 0);
  // The samples come in pairs around each edge, the last pixel out and the first pixel in, so a
  // shift by one pixel in either direction fails. Top row: 100 - 80 = 20; last row: 100 - 40 - 1 =
  // 59.
  EXPECT_EQ(bm.at(20, 20).r, 255);
  EXPECT_EQ(bm.at(20, 59).r, 255);
  EXPECT_EQ(bm.at(20, 60).a, 0);
  EXPECT_EQ(bm.at(9, 30).a, 0);
  EXPECT_EQ(bm.at(10, 30).a, 255);
  EXPECT_EQ(bm.at(39, 30).a, 255);
  EXPECT_EQ(bm.at(40, 30).a, 0);
}

// Tall and narrow, fractional edges, small or past the size filled in bands
// of rows: each rectangle blends every pixel as one antialiased fill does,
// over the rectangles before it.
TEST(CGContext, TranslucentRectsBlendAsOneFillEach) {
  constexpr int kW = 400, kH = 300;
  Bitmap bm(kW, kH);
  auto* bits = static_cast<uchar*>(CGBitmapContextGetData(bm.c));
  const auto bytesPerRow = static_cast<qsizetype>(CGBitmapContextGetBytesPerRow(bm.c));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The bytes wrap modulo 256 and give a backdrop that varies in both directions, so a blend
      // repeated or skipped on a row shows up. Alpha stays 255, which keeps any colour value valid
      // as premultiplied data.
      uchar* p = bits + y * bytesPerRow + 4 * x;
      p[0] = uchar(x * 7 + y);
      p[1] = uchar(y * 5);
      p[2] = uchar(x ^ y);
      p[3] = 255;
    }
  // The inner QImage only wraps the context's memory. The copy gives the painter its own pixels,
  // taken before the context draws; without it both sides would draw into the same buffer.
  QImage want = QImage(bits, kW, kH, bytesPerRow, QImage::Format_RGBA8888_Premultiplied).copy();
  // The three thin bars abut at 11.37 and 12.44, so neighbours both partly cover pixel columns 11
  // and 12 and the order of blending matters there. The last one runs past the bitmap at the top,
  // bottom and right.
  std::vector<QRectF> rects = {{10.3, 5, 1.07, 290},      {11.37, 20, 1.07, 170},
                               {12.44, 0.5, 1.07, 31},    {40, 10, 275, 170},
                               {30.6, 2.2, 300.3, 280.1}, {350.5, -20, 60, 400}};
  // A fixed seed and unsigned wraparound make the sequence repeatable. The low 8 bits are dropped
  // and the remaining 24 scaled to 0 up to, but not including, the range.
  uint32_t seed = 12345;
  auto next = [&seed](double range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 24) * range;
  };
  // Odd rounds give slivers 0.2 to 3.2 wide, even ones widths up to 60.2, with heights from 32 to
  // 202. C++ leaves the order of the next() calls within one argument list open, which does no
  // harm because painter and context both read the same stored rectangles.
  for (int i = 0; i < 200; ++i)
    rects.emplace_back(next(380), next(120), 0.2 + next(i % 2 ? 3 : 60), 32 + next(170));
  const CGFloat black[4] = {0, 0, 0, 0.5};
  // The painter's colour comes from the library's own conversion, not from a hand-picked byte,
  // because half of 255 has no exact 8-bit value. The count of 3 leaves out the alpha, which
  // follows in the fourth element.
  const QColor color = CGColorComponentsToQColor(kCGColorSpaceModelRGB, black, 3);
  {
    // The enclosing block ends the painter before its image is compared.
    QPainter p(&want);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps user y to 300 - y, so the painter can take the same rectangles as the context. A bar at
    // y 20 of height 170 lands on rows 110 to 279.
    p.setWorldTransform(QTransform(1, 0, 0, -1, 0, kH));
    for (const QRectF& r : rects)
      p.fillRect(r, color);
  }
  CGContextSetRGBFillColor(bm.c, 0, 0, 0, 0.5);
  // One fill call per rectangle, in the painter's order: where translucent rectangles overlap, the
  // result depends on how often and in what order they were blended and rounded.
  for (const QRectF& r : rects)
    CGContextFillRect(bm.c, rect(float(r.x()), float(r.y()), float(r.width()), float(r.height())));
  const QImage got(bits, kW, kH, bytesPerRow, QImage::Format_RGBA8888_Premultiplied);
  int differing = 0;
  // Compares just the 4 * 400 pixel bytes of a row, leaving any padding out. Counting rows instead
  // of stopping at the first shows whether a failure is local or general.
  for (int y = 0; y < kH; ++y)
    differing += std::memcmp(got.constScanLine(y), want.constScanLine(y), 4 * kW) != 0;
  EXPECT_EQ(differing, 0) << "rows differing from one fill per rectangle";
}

TEST(CGContext, TransformsSaveAndRestore) {
  Bitmap bm(100, 100);
  CGContextSaveGState(bm.c);
  // The scale that follows acts inside the translated space, so x 0..10 becomes 50 + 2x, columns
  // 50 to 69. In the reverse order it would be 2(x + 50), from 100 on and off the bitmap.
  CGContextTranslateCTM(bm.c, 50, 0);
  CGContextScaleCTM(bm.c, 2, 1);
  bm.fill(rect(0, 0, 10, 10), 0, 255, 0);
  CGContextRestoreGState(bm.c);
  // The same rectangle as before the restore, now at columns 0 to 9, shows that translation and
  // scale are both gone.
  bm.fill(rect(0, 0, 10, 10), 0, 0, 255);
  EXPECT_EQ(bm.at(55, 95).g, 255);
  EXPECT_EQ(bm.at(69, 95).g, 255);
  EXPECT_EQ(bm.at(70, 95).a, 0);
  EXPECT_EQ(bm.at(5, 95).b, 255);
  // The flip between user space and image rows is not part of the reported matrix: after the
  // restore the caller sees plain identity.
  CGAffineTransform t = CGContextGetCTM(bm.c);
  EXPECT_TRUE(CGAffineTransformIsIdentity(t));
}

struct BlendCase {
  CGBlendMode mode;
  // The hue, colour and luminosity rows use luma 0.3r + 0.59g + 0.11b: 124.5 for the backdrop,
  // 140.5 for the source. Luminosity keeps the backdrop's colour and adds the difference of 16,
  // giving (216, 116, 66); colour keeps the source and subtracts 16, giving (84, 134, 184).
  Rgba expected;
};

class CGContextBlend : public ::testing::TestWithParam<BlendCase> {};

// Backdrop (200, 100, 50), source (100, 150, 200), both opaque.
TEST_P(CGContextBlend, MatchesTheCompositingFormulas) {
  Bitmap bm(4, 4);
  // The backdrop goes down while the mode is still normal. Setting the tested mode first would
  // also blend the backdrop with the empty bitmap.
  bm.fill(rect(0, 0, 4, 4), 200, 100, 50);
  CGContextSetBlendMode(bm.c, GetParam().mode);
  bm.fill(rect(0, 0, 4, 4), 100, 150, 200);
  expectNear(bm.at(1, 1), GetParam().expected, 1, "blend");
}

// Multiply gives 200 * 100 / 255 = 78 in red, and screen 200 + 100 - 78 = 222. Overlay picks its
// branch by the backdrop, hard light by the source: for red, overlay sees 200 and screens, 255 - 2
// * 55 * 155 / 255 = 188, while hard light sees 100 and multiplies, 2 * 200 * 100 / 255 = 157.
// That makes swapped operands visible.
INSTANTIATE_TEST_SUITE_P(Modes, CGContextBlend,
                         ::testing::Values(BlendCase{kCGBlendModeNormal, {100, 150, 200, 255}},
                                           BlendCase{kCGBlendModeMultiply, {78, 59, 39, 255}},
                                           BlendCase{kCGBlendModeScreen, {222, 191, 211, 255}},
                                           BlendCase{kCGBlendModeOverlay, {188, 118, 78, 255}},
                                           BlendCase{kCGBlendModeSoftLight, {191, 111, 86, 255}},
                                           BlendCase{kCGBlendModeHardLight, {157, 127, 167, 255}},
                                           BlendCase{kCGBlendModeHue, {64, 139, 214, 255}},
                                           BlendCase{kCGBlendModeColor, {84, 134, 184, 255}},
                                           BlendCase{kCGBlendModeLuminosity, {216, 116, 66, 255}}));

TEST(CGContext, OwnBlendModesComposeOverTransparency) {
  // The bitmap starts fully transparent. A blend formula counts only as far as there is a
  // backdrop, so with backdrop alpha 0 the source colour must come through unmixed instead of
  // taking its luminosity from black.
  Bitmap bm(4, 4);
  CGContextSetBlendMode(bm.c, kCGBlendModeLuminosity);
  bm.fill(rect(0, 0, 2, 4), 100, 150, 200);
  // Nothing underneath: the source as it is; outside the shape nothing changes.
  expectNear(bm.at(0, 0), {100, 150, 200, 255}, 1, "over nothing");
  EXPECT_EQ(bm.at(3, 0).a, 0);
}

TEST(CGContext, OwnBlendModesKeepToTheClipAndAlpha) {
  Bitmap bm(10, 10);
  // Painted before the clip is set, so the right half holds a backdrop that the later fill could
  // wrongly change.
  bm.fill(rect(0, 0, 10, 10), 200, 100, 50);
  CGContextClipToRect(bm.c, rect(0, 0, 5, 10));
  CGContextSetBlendMode(bm.c, kCGBlendModeHardLight);
  // The alpha weighs the blended colour against the backdrop: red is (200 + 157) / 2 = 178.5,
  // green (100 + 127) / 2 = 113.5, blue (50 + 167) / 2 = 108.5, hence the tolerance of 1 inside
  // and 0 outside.
  CGContextSetAlpha(bm.c, 0.5);
  bm.fill(rect(0, 0, 10, 10), 100, 150, 200);
  // Half of Hard Light (157, 127, 167) over the backdrop, left of the clip edge only.
  expectNear(bm.at(2, 5), {179, 114, 109, 255}, 1, "inside");
  expectNear(bm.at(7, 5), {200, 100, 50, 255}, 0, "outside");
}

TEST(CGContext, ClipTranslatesWithTheTransformAndNests) {
  Bitmap bm(100, 100);
  CGContextTranslateCTM(bm.c, 20, 30);
  CGContextClipToRect(bm.c, rect(0, 0, 50, 40));
  // Clips intersect, they don't replace each other. In device units the first is x 20..70, y
  // 30..70 and this one x 30..130, y 40..140, leaving x 30..70, y 40..70.
  CGContextClipToRect(bm.c, rect(10, 10, 100, 100));
  // The box comes back in user space, so the translation of (20, 30) is taken off again: origin
  // (10, 10), size 40 by 30.
  CGRect box = CGContextGetClipBoundingBox(bm.c);
  EXPECT_FLOAT_EQ(box.origin.x, 10);
  EXPECT_FLOAT_EQ(box.origin.y, 10);
  EXPECT_FLOAT_EQ(box.size.width, 40);
  EXPECT_FLOAT_EQ(box.size.height, 30);
  bm.fill(rect(-100, -100, 300, 300), 255, 0, 0);
  // Device x 30..70, y 40..70 bottom-up: image rows 30..59.
  EXPECT_EQ(bm.at(29, 45).a, 0);
  EXPECT_EQ(bm.at(30, 45).a, 255);
  EXPECT_EQ(bm.at(69, 45).a, 255);
  EXPECT_EQ(bm.at(70, 45).a, 0);
  EXPECT_EQ(bm.at(50, 29).a, 0);
  EXPECT_EQ(bm.at(50, 30).a, 255);
  EXPECT_EQ(bm.at(50, 59).a, 255);
  EXPECT_EQ(bm.at(50, 60).a, 0);
}

TEST(CGContext, ShadowFallsByItsOffsetWithUpPositive) {
  Bitmap bm(60, 60);
  // User space has y up, so -5 moves the shadow down in the image: it covers rows and columns 15
  // to 34. With no colour given the shadow is black at one third alpha, 255 / 3 = 85.
  CGContextSetShadow(bm.c, CGSize{5, -5}, 0);
  bm.fill(rect(10, 30, 20, 20), 255, 0, 0);
  // The shape: image rows 10..29, columns 10..29; its shadow 5 right and 5 down.
  expectNear(bm.at(20, 20), {255, 0, 0, 255}, 0, "shape");
  expectNear(bm.at(32, 32), {0, 0, 0, 85}, 1, "shadow, a third of full alpha");
  // Above the shadow but within its columns; an offset with the wrong sign of y would darken this
  // pixel.
  EXPECT_EQ(bm.at(32, 12).a, 0);
  EXPECT_EQ(bm.at(12, 36).a, 0);
  expectNear(bm.at(16, 33), {0, 0, 0, 85}, 1, "shadow under the lower edge");
}

TEST(CGContext, ShadowBlurSpreadsAndColourTints) {
  Bitmap bm(80, 80);
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  const CGFloat blue[4] = {0, 0, 1, 1};
  CGColorRef colour = CGColorCreate(rgb, blue);
  // Offset zero puts the shadow right behind the shape, so only the blur can carry it past the
  // edge. Column 27 is 3 pixels left of the shape's first column.
  CGContextSetShadowWithColor(bm.c, CGSize{0, 0}, 8, colour);
  bm.fill(rect(30, 30, 20, 20), 255, 0, 0);
  Rgba edge = bm.at(27, 40); // just outside the shape
  EXPECT_GT(edge.a, 0);
  EXPECT_LT(edge.a, 255);
  // Zero red shows that the shadow takes its tint from the given colour and uses just the shape's
  // coverage, not the shape's own red.
  EXPECT_EQ(edge.r, 0);
  EXPECT_GT(edge.b, 0);
  EXPECT_EQ(bm.at(5, 5).a, 0);
  // A null colour switches the shadow off for the fills that follow.
  CGContextSetShadowWithColor(bm.c, CGSize{0, 0}, 0, nullptr);
  bm.fill(rect(0, 0, 10, 10), 0, 255, 0);
  EXPECT_EQ(bm.at(12, 75).a, 0); // no shadow any more
  CGColorRelease(colour);
  CGColorSpaceRelease(rgb);
}

TEST(CGContext, WideShadowBlursStayCentredAndHalfStrongAtTheEdge) {
  // Blurs of 8, 20 and 41 give both parities of the box widths that stand in
  // for the Gaussian.
  for (const CGFloat blur : {8.0, 20.0, 41.0}) {
    SCOPED_TRACE(blur);
    Bitmap bm(500, 200);
    // The offset of 200 carries the shadow clear of the shape, which ends at column 129, so the
    // samples below see shadow alone.
    CGContextSetShadow(bm.c, CGSize{200, 0}, blur);
    bm.fill(rect(10, 40, 120, 120), 255, 0, 0);
    // The shadow covers columns 210..329 of image row 100.
    expectNear(bm.at(269, 100), {0, 0, 0, 85}, 1, "inside");
    // At a straight edge half of the blur's weight falls on the shape, so about half of the 85
    // inside remains, 42.
    EXPECT_NEAR(bm.at(210, 100).a, 42, 4);
    // Columns 210 + k and 329 - k are mirror images about 269.5, the middle of the shadow. An even
    // box width that is not balanced by another pass would move the result by part of a pixel and
    // break this symmetry.
    for (int k = -40; k <= 40; k += 5)
      EXPECT_NEAR(bm.at(210 + k, 100).a, bm.at(329 - k, 100).a, 1) << "k " << k;
    // Bounds how far the blur may spread. For 41 it is 65 + 2 = 67, so column 143 must be almost
    // clear; that is still right of the shape itself.
    const int far = static_cast<int>(1.6 * blur) + 2;
    EXPECT_LE(bm.at(210 - far, 100).a, 1);
  }
}

TEST(CGContext, AShadowUnderAClipHasWithinItThePixelsOfTheWholeShadow) {
  // Blurs of every kind: none, the direct kernel, and both parities of the
  // box widths; the clip cuts through shapes and their shadows, and a shape
  // wholly outside it casts its shadow in.
  for (const CGFloat blur : {0.0, 3.0, 8.0, 16.0, 41.0}) {
    SCOPED_TRACE(blur);
    const int w = 260, h = 220;
    // Both contexts run exactly these calls, so the clip set beforehand on one of them is the sole
    // difference between the pictures.
    auto draw = [&](CGContextRef c) {
      CGContextSetRGBFillColor(c, 0.2f, 0.6f, 0.9f, 1);
      // The background is filled before the shadow is set, so it casts none and gives the
      // translucent shapes an opaque base.
      CGContextFillRect(c, rect(0, 0, w, h));
      CGContextSetShadow(c, CGSize{4, -6}, blur);
      CGContextSetRGBFillColor(c, 0.9f, 0.3f, 0.1f, 0.8f);
      CGContextFillRect(c, rect(30, 40, 90, 70));
      // This ellipse spans user y 150 to 195, above the clip's top at 145. Its shadow, moved down
      // by 6, begins at 144 and so enters the clip even without blur. Dropping shapes that miss
      // the clip would lose it.
      CGContextFillEllipseInRect(c, rect(140, 150, 60, 45));
      CGContextFillRect(c, rect(150, 20, 70, 40));
    };
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    // In this layout a pixel read as a 32-bit word holds colour in the low 24 bits and an unused
    // byte on top. The comparisons mask that byte because its value carries no meaning.
    const CGBitmapInfo info = kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little;
    CGContextRef whole = CGBitmapContextCreate(nullptr, w, h, 8, 0, rgb, info);
    CGContextRef band = CGBitmapContextCreate(nullptr, w, h, 8, 0, rgb, info);
    CGColorSpaceRelease(rgb);
    draw(whole);
    // Image rows 75..134.
    CGContextClipToRect(band, rect(0, 85, w, 60));
    draw(band);
    int differing = 0, outside = 0;
    for (int y = 0; y < h; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(CGBitmapContextGetData(whole)) +
          static_cast<size_t>(y) * CGBitmapContextGetBytesPerRow(whole));
      const auto* b = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(CGBitmapContextGetData(band)) +
          static_cast<size_t>(y) * CGBitmapContextGetBytesPerRow(band));
      for (int x = 0; x < w; ++x) {
        // The clip's user y 85..145 in a 220-high bitmap is rows 220 - 145 = 75 up to, but not
        // including, 220 - 85 = 135. Inside, the two pictures must agree exactly; elsewhere the
        // clipped one must still hold the zeros it started with.
        if (y >= 75 && y < 135)
          differing += (a[x] & 0xFFFFFFu) != (b[x] & 0xFFFFFFu);
        else
          outside += (b[x] & 0xFFFFFFu) != 0;
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(outside, 0);
    CGContextRelease(whole);
    CGContextRelease(band);
  }
}

TEST(CGContext, TransparencyLayerCompositesAsOneGroup) {
  Bitmap bm(40, 20);
  // The alpha in force when the layer begins is applied once, when the finished layer is drawn
  // back. Applied per fill instead, the overlap at columns 15 to 24 would reach 0.5 + 0.5 * 0.5 =
  // 0.75, about 191 instead of 128.
  CGContextSetAlpha(bm.c, 0.5);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  bm.fill(rect(0, 0, 25, 20), 255, 0, 0);
  bm.fill(rect(15, 0, 25, 20), 255, 0, 0);
  CGContextEndTransparencyLayer(bm.c);
  // The overlap is as transparent as the rest: one group at half alpha.
  EXPECT_NEAR(bm.at(5, 10).a, 128, 1);
  EXPECT_NEAR(bm.at(20, 10).a, 128, 1);
  EXPECT_NEAR(bm.at(35, 10).a, 128, 1);
}

TEST(CGContext, ShadowedLayerCastsOneShadowWhereItsShapesAre) {
  Bitmap bm(100, 60);
  // Set before the layer, so it belongs to the group: the fills inside cast none of their own, and
  // the end call casts one from their union. The squares at columns 10..29 and 20..39 throw it
  // onto columns 40..59 and 50..69, each in its own rows.
  CGContextSetShadow(bm.c, CGSize{30, 0}, 0);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  bm.fill(rect(10, 10, 20, 20), 255, 0, 0);
  bm.fill(rect(20, 20, 20, 20), 255, 0, 0);
  CGContextEndTransparencyLayer(bm.c);
  // Image rows 30..49 hold the first square, 20..39 the second.
  expectNear(bm.at(15, 45), {255, 0, 0, 255}, 0, "first shape");
  expectNear(bm.at(62, 35), {0, 0, 0, 85}, 1, "shadow of the overlap, once");
  expectNear(bm.at(45, 45), {0, 0, 0, 85}, 1, "shadow of the first shape");
  EXPECT_EQ(bm.at(75, 10).a, 0);
  EXPECT_EQ(bm.at(90, 50).a, 0);
}

TEST(CGContext, LayerUnderCopyReplacesEveryPixel) {
  Bitmap bm(40, 20);
  bm.fill(rect(0, 0, 40, 20), 0, 255, 0);
  // The mode set before the layer governs how the layer lands. Under Copy even the layer's undrawn
  // pixels replace what is below, so the green at column 30 turns clear.
  CGContextSetBlendMode(bm.c, kCGBlendModeCopy);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  bm.fill(rect(0, 0, 10, 20), 255, 0, 0);
  CGContextEndTransparencyLayer(bm.c);
  expectNear(bm.at(5, 10), {255, 0, 0, 255}, 0, "drawn");
  EXPECT_EQ(bm.at(30, 10).a, 0);
}

TEST(CGContext, ALayerAfterAnotherStartsTransparent) {
  Bitmap bm(40, 20);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  // Fills the first layer completely, so any pixel left over in a reused layer buffer would show
  // up red or opaque in the checks below.
  bm.fill(rect(0, 0, 40, 20), 255, 0, 0);
  CGContextEndTransparencyLayer(bm.c);
  // Under Copy the whole second layer lands: what it did not draw is clear.
  CGContextSetBlendMode(bm.c, kCGBlendModeCopy);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  bm.fill(rect(0, 0, 10, 20), 0, 0, 255);
  CGContextEndTransparencyLayer(bm.c);
  expectNear(bm.at(5, 10), {0, 0, 255, 255}, 0, "drawn in the second layer");
  EXPECT_EQ(bm.at(30, 10).a, 0);
  // A layer nested in another starts as clear as the first.
  CGContextSetBlendMode(bm.c, kCGBlendModeNormal);
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  // Neither layer draws at column 35, and the bitmap is already clear there from the Copy above,
  // so any alpha at that pixel would have to come from a layer that did not start empty. The mode
  // is normal again so that the outer layer does not wipe the blue.
  CGContextBeginTransparencyLayer(bm.c, nullptr);
  bm.fill(rect(20, 0, 5, 20), 0, 255, 0);
  CGContextEndTransparencyLayer(bm.c);
  CGContextEndTransparencyLayer(bm.c);
  expectNear(bm.at(22, 10), {0, 255, 0, 255}, 0, "drawn in the nested layer");
  EXPECT_EQ(bm.at(35, 10).a, 0);
}

TEST(CGContext, LinearGradientPaintsOnlyBetweenItsEnds) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  const CGFloat components[8] = {1, 0, 0, 1, 0, 0, 1, 1};
  // Null locations spread the two colours over 0 and 1. The components are two groups of red,
  // green, blue and alpha.
  CGGradientRef gradient = CGGradientCreateWithColorComponents(rgb, components, nullptr, 2);
  for (CGGradientDrawingOptions options :
       {CGGradientDrawingOptions(0),
        kCGGradientDrawsBeforeStartLocation | kCGGradientDrawsAfterEndLocation}) {
    Bitmap bm(100, 10);
    // The axis is horizontal, so colour depends on x alone and fills the whole height; that is why
    // rows 0 and 9 are sampled although the axis runs at y 5. Pixel centres cause small
    // deviations: column 50 lies at (50.5 - 20) / 60 = 0.508.
    CGContextDrawLinearGradient(bm.c, gradient, CGPoint{20, 5}, CGPoint{80, 5}, options);
    const bool extended = options != 0;
    EXPECT_EQ(bm.at(10, 0).a, extended ? 255 : 0);
    EXPECT_EQ(bm.at(90, 9).a, extended ? 255 : 0);
    expectNear(bm.at(20, 0), {255, 0, 0, 255}, 5, "start colour across the whole clip");
    expectNear(bm.at(79, 9), {0, 0, 255, 255}, 5, "end colour");
    expectNear(bm.at(50, 5), {128, 0, 128, 255}, 4, "halfway");
    if (extended)
      expectNear(bm.at(5, 5), {255, 0, 0, 255}, 0, "before the start");
  }
  CGGradientRelease(gradient);
  CGColorSpaceRelease(rgb);
}

TEST(CGContext, RadialGradientFromTheOuterRingToTheCentre) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  const CGFloat components[8] = {0, 0, 1, 1, 1, 0, 0, 1}; // blue at 0, red at 1
  CGGradientRef gradient = CGGradientCreateWithColorComponents(rgb, components, nullptr, 2);
  Bitmap bm(100, 40);
  // Radius runs from 50 down to 0, so location 0 is the outer ring and location 1 the centre.
  // Column 1 is 48.5 from the centre, location 0.03, hence its tolerance of 10. Options 0 paint
  // nothing outside the ring: pixel (1, 0) is about 52 away.
  CGContextDrawRadialGradient(bm.c, gradient, CGPoint{50, 20}, 50, CGPoint{50, 20}, 0, 0);
  expectNear(bm.at(50, 20), {255, 0, 0, 255}, 8, "centre: location 1");
  expectNear(bm.at(1, 20), {0, 0, 255, 255}, 10, "ring of radius 50: location 0");
  EXPECT_EQ(bm.at(1, 0).a, 0); // corners lie outside the disc
  CGGradientRelease(gradient);
  CGColorSpaceRelease(rgb);
}

TEST(CGContext, GradientFromColorsSpacesThemEvenly) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  const CGFloat red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
  CGColorRef colours[3] = {CGColorCreate(rgb, red), CGColorCreate(rgb, green),
                           CGColorCreate(rgb, blue)};
  // The array holds its own references through the callbacks, so the test still has to release the
  // three colours it created, as well as the array.
  CFArrayRef array =
      CFArrayCreate(nullptr, reinterpret_cast<const void**>(colours), 3, &kCFTypeArrayCallBacks);
  // With neither a colour space nor locations, the three colours must come out at 0, 0.5 and 1.
  CGGradientRef g = CGGradientCreateWithColors(nullptr, array, nullptr);
  // Asserted, not merely expected, because the next lines look inside the object.
  ASSERT_TRUE(g);
  ASSERT_EQ(g->stops().size(), 3);
  EXPECT_DOUBLE_EQ(g->stops()[1].first, 0.5);
  EXPECT_EQ(g->stops()[1].second, QColor(0, 255, 0));
  CGGradientRelease(g);
  CFRelease(array);
  for (CGColorRef c : colours)
    CGColorRelease(c);
  CGColorSpaceRelease(rgb);
}

TEST(CGContext, DashLengthsAreInUserUnits) {
  Bitmap bm(40, 10);
  // Without antialiasing a pixel is either fully painted or untouched, so exact 255 and 0 can be
  // checked at the dash ends.
  CGContextSetShouldAntialias(bm.c, false);
  CGContextSetLineWidth(bm.c, 2);
  const CGFloat dashes[2] = {4, 2};
  // Qt measures dash patterns in pen widths, Core Graphics in user units. With a width of 2 the
  // pattern 4, 2 must therefore reach Qt as 2, 1; passed on unchanged it would paint 8 and skip 4.
  CGContextSetLineDash(bm.c, 0, dashes, 2);
  CGContextSetRGBStrokeColor(bm.c, 0, 0, 0, 1);
  CGContextMoveToPoint(bm.c, 0, 5);
  CGContextAddLineToPoint(bm.c, 40, 5);
  CGContextStrokePath(bm.c);
  // On for 4, off for 2, from x 0 (the pattern is not scaled by the width).
  for (int x : {0, 3, 6, 9, 12, 15})
    EXPECT_EQ(bm.at(x, 4).a, 255) << x;
  for (int x : {4, 5, 10, 11, 16, 17})
    EXPECT_EQ(bm.at(x, 4).a, 0) << x;
  // Stroking uses up the current path, so the next path starts from nothing.
  EXPECT_TRUE(CGContextIsPathEmpty(bm.c));
}

TEST(CGContext, DashPhaseStartsIntoThePattern) {
  Bitmap bm(40, 10);
  CGContextSetShouldAntialias(bm.c, false);
  CGContextSetLineWidth(bm.c, 2);
  const CGFloat dashes[2] = {4, 2};
  // The phase skips the first 4 units, which is the whole dash. What remains is a gap over x 0..2,
  // a dash over 2..6 and a gap from 6 on.
  CGContextSetLineDash(bm.c, 4, dashes, 2);
  CGContextMoveToPoint(bm.c, 0, 5);
  CGContextAddLineToPoint(bm.c, 40, 5);
  CGContextStrokePath(bm.c);
  // Phase 4: the stroke begins with the gap of 2.
  EXPECT_EQ(bm.at(0, 4).a, 0);
  EXPECT_EQ(bm.at(1, 4).a, 0);
  EXPECT_EQ(bm.at(2, 4).a, 255);
  EXPECT_EQ(bm.at(5, 4).a, 255);
  EXPECT_EQ(bm.at(6, 4).a, 0);
}

TEST(CGContext, CapsReachBeyondTheEnds) {
  for (CGLineCap cap : {kCGLineCapButt, kCGLineCapSquare}) {
    Bitmap bm(40, 20);
    CGContextSetLineWidth(bm.c, 6);
    // A square cap adds half the line width, 3, to each end: the stroke then starts at x 7 and
    // covers column 8, while a butt cap starts at 10.
    CGContextSetLineCap(bm.c, cap);
    CGContextMoveToPoint(bm.c, 10, 10);
    CGContextAddLineToPoint(bm.c, 30, 10);
    CGContextStrokePath(bm.c);
    EXPECT_EQ(bm.at(8, 10).a, cap == kCGLineCapSquare ? 255 : 0);
    EXPECT_EQ(bm.at(20, 10).a, 255);
  }
}

TEST(CGContext, EvenOddAndWindingFills) {
  for (CGPathDrawingMode mode : {kCGPathFill, kCGPathEOFill}) {
    Bitmap bm(40, 40);
    CGContextAddRect(bm.c, rect(0, 0, 40, 40));
    // Both rectangles run in the same direction, so the inner area has winding number 2. That is
    // non-zero and gets filled, but it is even, which makes a hole under the even-odd rule.
    CGContextAddRect(bm.c, rect(10, 10, 20, 20));
    CGContextDrawPath(bm.c, mode);
    EXPECT_EQ(bm.at(20, 20).a, mode == kCGPathFill ? 255 : 0);
    EXPECT_EQ(bm.at(5, 5).a, 255);
  }
}

// A transparent stroke is left out under normal and screen blending: Qt's own
// stroke changes no pixel there either, on any coverage or opacity.
TEST(CGContext, ATransparentStrokeUnderScreenOrNormalChangesNoPixel) {
  QImage busy(64, 64, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int a = (x * 4 + y) & 0xff;
      // Taking each channel modulo a + 1 keeps it no larger than alpha, as premultiplied pixels
      // require. The image thus runs through all alpha levels with valid colours.
      busy.setPixel(x, y, qRgba((x * 7) % (a + 1), (y * 5) % (a + 1), (x ^ y) % (a + 1), a));
    }
  for (auto [blend, qtMode] :
       {std::pair{kCGBlendModeScreen, QPainter::CompositionMode_Screen},
        std::pair{kCGBlendModeNormal, QPainter::CompositionMode_SourceOver}}) {
    QImage stroked = busy.copy();
    {
      // This first half tests the premise on Qt alone: a stroke with alpha 0 leaves the image as
      // it was. If a Qt release broke that, this check would fail and leaving the stroke out would
      // no longer be equivalent.
      QPainter p(&stroked);
      p.setRenderHint(QPainter::Antialiasing);
      p.setCompositionMode(qtMode);
      p.setOpacity(0.6);
      QPainterPath path(QPointF(3.3, 5.2));
      path.lineTo(60.1, 20.7);
      path.lineTo(20.4, 58.9);
      for (qreal width : {1.0, 9.5})
        p.strokePath(path, QPen(QColor(255, 40, 10, 0), width));
    }
    EXPECT_TRUE(stroked == busy) << blend;

    Bitmap bm(64, 64);
    auto* bits = static_cast<uint8_t*>(CGBitmapContextGetData(bm.c));
    const size_t stride = CGBitmapContextGetBytesPerRow(bm.c);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const QRgb v = busy.pixel(x, y);
        uint8_t* px = bits + y * stride + 4 * x;
        // The source keeps each pixel as one ARGB word, the bitmap as separate bytes in the order
        // red, green, blue, alpha, so the channels are copied one by one.
        px[0] = static_cast<uint8_t>(qRed(v));
        px[1] = static_cast<uint8_t>(qGreen(v));
        px[2] = static_cast<uint8_t>(qBlue(v));
        px[3] = static_cast<uint8_t>(qAlpha(v));
      }
    // Covers the full stride of all 64 rows, so a write into row padding would be noticed too.
    std::vector<uint8_t> before(bits, bits + stride * 64);
    CGContextSetBlendMode(bm.c, blend);
    CGContextSetAlpha(bm.c, 0.6f);
    // The colour is not black although alpha is 0: if the stroke were blended without regard to
    // its alpha, red and green would show. The path is upside down compared with Qt's, which is
    // irrelevant as no pixel may change.
    CGContextSetRGBStrokeColor(bm.c, 1, 0.2f, 0, 0);
    CGContextSetLineWidth(bm.c, 9.5f);
    CGContextMoveToPoint(bm.c, 3.3f, 5.2f);
    CGContextAddLineToPoint(bm.c, 60.1f, 20.7f);
    CGContextAddLineToPoint(bm.c, 20.4f, 58.9f);
    CGContextStrokePath(bm.c);
    EXPECT_EQ(std::memcmp(before.data(), bits, before.size()), 0) << blend;
  }
}

// A small fill of many rows, made in bands of rows or (opaque over 32-bit
// pixels) whole: its pixels are those of Qt's one fill of the whole shape,
// edges and blend included.
TEST(CGContext, ATallSmallFillHasThePixelsOfOneFill) {
  constexpr uint32_t kRGBA = kCGImageAlphaPremultipliedLast;
  constexpr uint32_t kARGB = kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little;
  const struct Case {
    CGBlendMode blend;
    int alpha;
    uint32_t info;
    // Two names for the same bytes: straight alpha for reading the backdrop, premultiplied for
    // drawing and comparing.
    QImage::Format straight, premultiplied;
  } cases[] = {
      {kCGBlendModeScreen, 170, kRGBA, QImage::Format_RGBA8888,
       QImage::Format_RGBA8888_Premultiplied},
      {kCGBlendModeNormal, 170, kRGBA, QImage::Format_RGBA8888,
       QImage::Format_RGBA8888_Premultiplied},
      {kCGBlendModeNormal, 255, kRGBA, QImage::Format_RGBA8888,
       QImage::Format_RGBA8888_Premultiplied},
      {kCGBlendModeNormal, 170, kARGB, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
      {kCGBlendModeNormal, 255, kARGB, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "blend " << c.blend << " alpha " << c.alpha << " format " << c.premultiplied);
    CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
    CGContextRef bm = CGBitmapContextCreate(nullptr, 90, 300, 8, 0, rgb, c.info);
    CGColorSpaceRelease(rgb);
    ASSERT_TRUE(bm);
    auto* bits = static_cast<uint8_t*>(CGBitmapContextGetData(bm));
    const size_t stride = CGBitmapContextGetBytesPerRow(bm);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 90; ++x) {
        uint8_t* px = bits + y * stride + 4 * x;
        // In the little-endian layout byte 0 is blue, not red. That does not matter, since the
        // expected image reads the same bytes through the matching format.
        px[0] = static_cast<uint8_t>(x * 3);
        px[1] = static_cast<uint8_t>(y);
        px[2] = static_cast<uint8_t>(x ^ y);
        px[3] = 255;
      }
    QImage expected(bits, 90, 300, static_cast<qsizetype>(stride), c.straight);
    // Converting gives the painter separate memory, so it does not draw into the context's pixels.
    // With alpha 255 throughout, premultiplying leaves the values as they are.
    expected = expected.convertToFormat(c.premultiplied);
    {
      // The same slanted bar drawn by Qt in one fill, in top-left pixels.
      QPainter p(&expected);
      p.setRenderHint(QPainter::Antialiasing);
      p.setCompositionMode(c.blend == kCGBlendModeScreen ? QPainter::CompositionMode_Screen
                                                         : QPainter::CompositionMode_SourceOver);
      // The y values are flipped by hand here instead of by a transform: 300 - 290.5 = 9.5. All
      // coordinates are multiples of a quarter, exact in float as well as double, so both sides
      // rasterise the same corners.
      QPainterPath bar(QPointF(10.25, 300 - 290.5));
      bar.lineTo(80.5, 300 - 270.75);
      bar.lineTo(60.75, 300 - 12.25);
      bar.lineTo(5.5, 300 - 30.5);
      bar.closeSubpath();
      p.fillPath(bar, QColor(200, 30, 90, c.alpha));
    }
    CGContextSetBlendMode(bm, c.blend);
    CGContextSetRGBFillColor(bm, 200 / 255.f, 30 / 255.f, 90 / 255.f, c.alpha / 255.f);
    CGContextMoveToPoint(bm, 10.25f, 290.5f);
    CGContextAddLineToPoint(bm, 80.5f, 270.75f);
    CGContextAddLineToPoint(bm, 60.75f, 12.25f);
    CGContextAddLineToPoint(bm, 5.5f, 30.5f);
    CGContextClosePath(bm);
    CGContextFillPath(bm);
    // Wraps the context's memory without copying, so it must be gone before the context is
    // released; its scope ends with this round of the loop.
    const QImage got(bits, 90, 300, static_cast<qsizetype>(stride), c.premultiplied);
    EXPECT_TRUE(got == expected);
    CGContextRelease(bm);
  }
}

TEST(CGContext, ClearRectMakesPixelsTransparent) {
  Bitmap bm(20, 20);
  bm.fill(rect(0, 0, 20, 20), 255, 255, 255);
  // Clearing sets alpha to 0 rather than painting a colour, which an ordinary transparent fill
  // would not do. Only the left half is cleared, so column 15 shows that it stops at its
  // rectangle.
  CGContextClearRect(bm.c, rect(0, 0, 10, 20));
  EXPECT_EQ(bm.at(5, 5).a, 0);
  EXPECT_EQ(bm.at(15, 5).a, 255);
}

TEST(CGContext, ImagesStandUprightInTheirRectangle) {
  // 2 by 2: red top-left, green top-right, blue bottom-left, white bottom-right.
  QImage source(2, 2, QImage::Format_ARGB32);
  source.setPixel(0, 0, qRgb(255, 0, 0));
  source.setPixel(1, 0, qRgb(0, 255, 0));
  source.setPixel(0, 1, qRgb(0, 0, 255));
  source.setPixel(1, 1, qRgb(255, 255, 255));
  CGImageRef image = CGImageCreateWithQImage(source);
  Bitmap bm(20, 20);
  // Without interpolation each source pixel becomes a solid 10 by 10 block, so samples near the
  // corners can be compared exactly.
  CGContextSetInterpolationQuality(bm.c, kCGInterpolationNone);
  // The image's first row must end up at the top of the rectangle although user y points up. Drawn
  // through the flipped space without correction, red and blue would change places.
  CGContextDrawImage(bm.c, rect(0, 0, 20, 20), image);
  expectNear(bm.at(2, 2), {255, 0, 0, 255}, 0, "top-left");
  expectNear(bm.at(17, 2), {0, 255, 0, 255}, 0, "top-right");
  expectNear(bm.at(2, 17), {0, 0, 255, 255}, 0, "bottom-left");
  CGImageRelease(image);
}

TEST(CGContext, TiledImageCoversTheClip) {
  QImage source(1, 1, QImage::Format_ARGB32);
  source.fill(qRgb(0, 0, 255));
  CGImageRef image = CGImageCreateWithQImage(source);
  Bitmap bm(30, 30);
  CGContextClipToRect(bm.c, rect(0, 0, 30, 15));
  // The rectangle sets the size and phase of one tile, not the area covered. Pixel (0, 29) is user
  // (0, 0), left of and below that tile, so the tiling has to run backwards as well. The clip's
  // user y 0..15 is rows 15 to 29.
  CGContextDrawTiledImage(bm.c, rect(3, 3, 4, 4), image);
  EXPECT_EQ(bm.at(0, 29).b, 255);
  EXPECT_EQ(bm.at(29, 16).b, 255);
  EXPECT_EQ(bm.at(29, 14).a, 0);
  CGImageRelease(image);
}

TEST(CGContext, SnapshotImageKeepsThePixelsOfItsMoment) {
  Bitmap bm(8, 8);
  bm.fill(rect(0, 0, 8, 8), 255, 0, 0);
  CGImageRef image = CGBitmapContextCreateImage(bm.c);
  // Drawn after the snapshot: an image that still shared the context's live pixels would read
  // green below.
  bm.fill(rect(0, 0, 8, 8), 0, 255, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(CGImageGetWidth(image), 8u);
  EXPECT_EQ(QColor(CGImageGetQImage(image).pixel(3, 3)), QColor(255, 0, 0));
  CGImageRelease(image);
}

TEST(CGContext, TextDrawsAndMovesTheTextPosition) {
  Bitmap bm(200, 50);
  CGContextSelectFont(bm.c, "DejaVu Sans", 20, kCGEncodingMacRoman);
  CGContextSetTextDrawingMode(bm.c, kCGTextInvisible);
  // Invisible text still moves the text position by its advance. The start is x 10, so ending
  // beyond 40 means that five letters advanced more than 30 units; y stays on the baseline.
  CGContextShowTextAtPoint(bm.c, 10, 10, "Hello", 5);
  const CGPoint after = CGContextGetTextPosition(bm.c);
  EXPECT_GT(after.x, 40);
  EXPECT_FLOAT_EQ(after.y, 10);
  int painted = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x)
      painted += bm.at(x, y).a > 0;
  EXPECT_EQ(painted, 0) << "invisible text draws nothing";

  CGContextSetTextDrawingMode(bm.c, kCGTextFill);
  // Giving the point again puts the text back at x 10, whatever advance the invisible run left
  // behind.
  CGContextShowTextAtPoint(bm.c, 10, 10, "Hello", 5);
  // Glyphs stand upright on the baseline at user y 10 (image row 40).
  int above = 0, below = 0;
  // Rows 39 to 41 are left out as slack for antialiasing at the baseline. "Hello" has no
  // descenders, so ink from row 42 down would mean flipped or misplaced glyphs.
  for (int x = 0; x < 200; ++x) {
    for (int y = 20; y < 39; ++y)
      above += bm.at(x, y).a > 0;
    for (int y = 42; y < 50; ++y)
      below += bm.at(x, y).a > 0;
  }
  EXPECT_GT(above, 20);
  EXPECT_EQ(below, 0);
}

TEST(CGContext, MacRomanBytesBecomeCharacters) {
  Bitmap bm(100, 30);
  CGContextSelectFont(bm.c, "DejaVu Sans", 12, kCGEncodingMacRoman);
  CGContextSetTextDrawingMode(bm.c, kCGTextInvisible);
  const char e = static_cast<char>(0x8E); // MacRoman e with acute
  CGContextShowTextAtPoint(bm.c, 0, 0, &e, 1);
  // Must be read before the next call, which overwrites the text position. In this font e and its
  // accented form have the same advance, so equal positions show the byte was decoded to the
  // accented letter, or at least to one as wide.
  const CGFloat one = CGContextGetTextPosition(bm.c).x;
  CGContextShowTextAtPoint(bm.c, 0, 0, "e", 1);
  EXPECT_NEAR(one, CGContextGetTextPosition(bm.c).x, 0.01);
  EXPECT_GT(one, 0);
}

// Runs are laid out once and drawn from their glyphs after: each draws the
// pixels the painter draws for the text at its point, the first time and again.
TEST(CGContext, TextRunsDrawThePixelsOfThePaintersText) {
  const struct Case {
    const char* label;
    const char* bytes;
    CGFloat spacing;
  } cases[] = {
      {"plain", "Hello", 0},
      {"kerned pairs", "AVA Wa To", 0},
      {"spaced", "Spaced out", 3},
      {"MacRoman accent", "caf\x8E", 0},
      {"line breaks", "one\rtwo\nthree", 0},
  };
  const int w = 240, h = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Bitmap bm(w, h);
    CGContextSelectFont(bm.c, "DejaVu Sans", 17, kCGEncodingMacRoman);
    CGContextSetCharacterSpacing(bm.c, c.spacing);
    CGContextSetRGBFillColor(bm.c, 0.2f, 0.4f, 0.9f, 0.8f);
    const size_t n = std::strlen(c.bytes);
    // The second point draws the same run again, which exercises the stored layout. Fractional
    // positions check that both sides place glyphs alike between pixels.
    const CGPoint at[] = {{4.5, 8.25}, {11, 33.75}};
    for (const CGPoint& p : at)
      CGContextShowTextAtPoint(bm.c, p.x, p.y, c.bytes, n);
    CGImageRef image = CGBitmapContextCreateImage(bm.c);
    const QImage got = CGImageGetQImage(image);
    CGImageRelease(image);

    QImage want(w, h, QImage::Format_RGBA8888_Premultiplied);
    want.fill(Qt::transparent);
    // Contexts draw at 72 dots per inch, a point to a pixel.
    want.setDotsPerMeterX(qRound(72 / 0.0254));
    want.setDotsPerMeterY(qRound(72 / 0.0254));
    QPainter p(&want);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = CGFontForPointSize(CGFontForName("DejaVu Sans"), 17);
    if (c.spacing != 0)
      font.setLetterSpacing(QFont::AbsoluteSpacing, c.spacing);
    p.setFont(font);
    p.setPen(QColor::fromRgbF(0.2f, 0.4f, 0.9f, 0.8f));
    QString text = QString::fromLatin1(c.bytes);
    // Latin-1 decoding keeps the byte 0x8E as code point 0x8E, so it is exchanged for U+00E9, the
    // character MacRoman means by it. The other bytes in the table are ASCII and equal in both
    // encodings.
    text.replace(QChar(0x8E), QChar(0xE9));
    for (const CGPoint& q : at) {
      // Glyph space is y down from the baseline, user space y up from the bottom.
      p.setWorldTransform(QTransform::fromTranslate(q.x, h - q.y));
      // The translation already carries the position, for example row 60 - 8.25 = 51.75, so the
      // baseline starts at the origin.
      p.drawText(QPointF(0, 0), text);
    }
    p.end();
    // QImage comparison treats different formats as unequal, so the painter's image is first
    // brought to the snapshot's format.
    EXPECT_TRUE(want.convertToFormat(got.format()) == got);
  }
}

// One row per combination of channel depth, colour model and alpha or byte order flags, with the
// pixel size the context must report.
struct LayoutCase {
  size_t bpc;
  bool rgb;
  CGBitmapInfo info;
  size_t bitsPerPixel; // 0: refused
};

TEST(CGBitmapContext, LayoutsTheContextsDrawIn) {
  const LayoutCase cases[] = {
      {8, true, kCGImageAlphaPremultipliedLast, 32},
      {8, true, kCGImageAlphaNoneSkipLast, 32},
      {8, true, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little, 32},
      {8, true, kCGImageAlphaNone, 24},
      {16, true, kCGImageAlphaPremultipliedLast, 64},
      {16, true, kCGImageAlphaNoneSkipLast, 64},
      {8, false, kCGImageAlphaNone, 8},
      {16, false, kCGImageAlphaNone, 16},
      {8, true, kCGImageAlphaPremultipliedFirst, 0}, // alpha first in big-endian bytes
      {8, false, kCGImageAlphaPremultipliedLast, 0},
      {5, true, kCGImageAlphaNoneSkipLast, 0},
  };
  for (const LayoutCase& k : cases) {
    CGColorSpaceRef space = k.rgb ? CGColorSpaceCreateDeviceRGB() : CGColorSpaceCreateDeviceGray();
    CGContextRef c = CGBitmapContextCreate(nullptr, 10, 4, k.bpc, 0, space, k.info);
    // The table lists refused combinations too, so a null context is a correct result there and
    // the drawing part is skipped.
    EXPECT_EQ(c != nullptr, k.bitsPerPixel != 0) << k.bpc << " " << k.info;
    if (c) {
      EXPECT_EQ(CGBitmapContextGetBitsPerPixel(c), k.bitsPerPixel);
      // A lower bound, since rows may be padded: at 24 bits a row needs 10 * 24 / 8 = 30 bytes.
      EXPECT_GE(CGBitmapContextGetBytesPerRow(c), 10 * k.bitsPerPixel / 8);
      CGContextSetRGBFillColor(c, 1, 1, 1, 1);
      CGContextFillRect(c, rect(0, 0, 10, 4));
      CGImageRef image = CGBitmapContextCreateImage(c);
      ASSERT_TRUE(image);
      // White has the same meaning in grey and RGB and at 8 or 16 bits, so one expected colour
      // serves each layout that is accepted.
      EXPECT_EQ(QColor(CGImageGetQImage(image).pixel(5, 2)), QColor(255, 255, 255));
      CGImageRelease(image);
    }
    CGContextRelease(c);
    CGColorSpaceRelease(space);
  }
}

TEST(CGBitmapContext, CallersBufferMustHoldEveryRow) {
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  // Exactly four rows of ten 4-byte pixels, 160 bytes. A stride of 39 cannot hold a 40-byte row
  // and must be refused; 40 is the smallest that fits. The vector outlives the context, which
  // draws straight into it.
  std::vector<uint8_t> buffer(4 * 10 * 4, 0);
  EXPECT_EQ(CGBitmapContextCreate(buffer.data(), 10, 4, 8, 39, rgb, kCGImageAlphaPremultipliedLast),
            nullptr);
  CGContextRef c =
      CGBitmapContextCreate(buffer.data(), 10, 4, 8, 40, rgb, kCGImageAlphaPremultipliedLast);
  ASSERT_TRUE(c);
  CGContextSetRGBFillColor(c, 0, 1, 0, 1);
  CGContextFillRect(c, rect(0, 0, 1, 1)); // the bottom-left pixel: last row in memory
  // Byte 121 is the green channel of the first pixel in the last row. Byte 1 is the same channel
  // in the top row and must stay 0.
  EXPECT_EQ(buffer[3 * 40 + 1], 255);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(CGBitmapContextGetData(c), buffer.data());
  CGContextRelease(c);
  CGColorSpaceRelease(rgb);
}

TEST(CGPath, ElementsAndBoxes) {
  CGMutablePathRef p = CGPathCreateMutable();
  // An empty path has no box at all: the null rectangle, not a zero-sized one at the origin.
  EXPECT_TRUE(CGRectIsNull(CGPathGetBoundingBox(p)));
  CGPathAddRect(p, nullptr, rect(10, 20, 30, 40));
  int elements = 0;
  // A rectangle comes out as one move, three lines and a close. The lambda captures nothing so
  // that it converts to a plain function pointer; the counter travels through the info argument.
  CGPathApply(p, &elements, [](void* info, const CGPathElement*) { ++*static_cast<int*>(info); });
  EXPECT_EQ(elements, 5);
  CGPathMoveToPoint(p, nullptr, 0, 0);
  CGPathAddQuadCurveToPoint(p, nullptr, 100, 100, 50, 0);
  CGRect withControls = CGPathGetBoundingBox(p);
  // This box leaves control points out. The curve peaks at y 50, below the rectangle's top at 20 +
  // 40 = 60, so the height is 60 where the other box, reaching the control point, gives 100.
  CGRect outline = CGPathGetPathBoundingBox(p);
  EXPECT_FLOAT_EQ(withControls.size.height, 100);
  EXPECT_NEAR(outline.size.height, 60, 0.5); // the curve reaches half way to its control point
  // The transform is applied to the point as it is added, so the path stores y 1 + 5 = 6.
  CGAffineTransform up = CGAffineTransformMakeTranslation(0, 5);
  CGPathMoveToPoint(p, &up, 1, 1);
  EXPECT_FLOAT_EQ(CGPathGetCurrentPoint(p).y, 6);
  CGPathRelease(p);
}

TEST(CGPath, ContainmentByWindingOrEvenOdd) {
  CGMutablePathRef p = CGPathCreateMutable();
  CGPathAddRect(p, nullptr, rect(0, 0, 20, 20));
  CGPathAddRect(p, nullptr, rect(10, 10, 20, 20)); // same direction, overlapping
  // The point lies in both rectangles: winding number 2 counts as inside, but two is even, so the
  // even-odd test on the next line says outside.
  EXPECT_TRUE(CGPathContainsPoint(p, nullptr, CGPoint{15, 15}, false));
  EXPECT_FALSE(CGPathContainsPoint(p, nullptr, CGPoint{15, 15}, true));
  EXPECT_TRUE(CGPathContainsPoint(p, nullptr, CGPoint{5, 5}, true));
  EXPECT_FALSE(CGPathContainsPoint(p, nullptr, CGPoint{40, 5}, false));
  CGAffineTransform shift = CGAffineTransformMakeTranslation(30, 0);
  // The transform moves the point, not the path: -25 + 30 = 5 gives (5, 5), which is inside.
  // Moving the path instead would put it at x 30 and beyond.
  EXPECT_TRUE(CGPathContainsPoint(p, &shift, CGPoint{-25, 5}, false));
  CGPathRelease(p);
}

TEST(CGPath, CopiesAreIndependentAndAddPathTransforms) {
  CGMutablePathRef p = CGPathCreateMutable();
  CGPathMoveToPoint(p, nullptr, 1, 2);
  CGPathAddLineToPoint(p, nullptr, 3, 4);
  CGMutablePathRef copy = CGPathCreateMutableCopy(p);
  EXPECT_TRUE(CGPathEqualToPath(p, copy));
  // Changing the copy must leave its source alone; elements shared between the two would keep them
  // equal.
  CGPathAddLineToPoint(copy, nullptr, 9, 9);
  EXPECT_FALSE(CGPathEqualToPath(p, copy));
  CGAffineTransform twice = CGAffineTransformMakeScale(2, 2);
  CGMutablePathRef q = CGPathCreateMutable();
  CGPathAddPath(q, &twice, p);
  // The added path ends at (3, 4), doubled to (6, 8), and the current point follows it. The path
  // now has two elements, so adding it to itself makes four.
  EXPECT_FLOAT_EQ(CGPathGetCurrentPoint(q).x, 6);
  CGPathAddPath(q, nullptr, q); // appending itself reads it as it was
  EXPECT_EQ(q->elements().size(), 4u);
  CGPathRelease(p);
  CGPathRelease(copy);
  CGPathRelease(q);
}

TEST(CGFontForName, MissingFacesFallBackToTheirFamilyWithTheirWeight) {
  struct Case {
    const char* name;
    const char* family;
    int weight;
    bool italic;
  };
  // Style words at the end of a name become weight and slant, and what remains is the family.
  // "Regular" is dropped without changing the weight.
  const Case cases[] = {
      {"DejaVu Sans", "DejaVu Sans", QFont::Normal, false},
      {"Arial Black", "Arial", QFont::Black, false},
      {"Plumora Nowhere Bold Italic", "Plumora Nowhere", QFont::Bold, true},
      {"Nowhere Regular", "Nowhere", QFont::Normal, false},
      {"Black", "Black", QFont::Normal, false}, // a name of one word is all family
  };
  for (const Case& c : cases) {
    // These getters return what the font asks for, so the table holds whatever fonts are
    // installed. QFontInfo, used after the loop, reports the face actually matched and so depends
    // on the system.
    const QFont f = CGFontForName(QString::fromUtf8(c.name));
    EXPECT_EQ(f.family().toStdString(), c.family) << c.name;
    EXPECT_EQ(f.weight(), c.weight) << c.name;
    EXPECT_EQ(f.italic(), c.italic) << c.name;
  }
  // fontconfig gives the missing heavy face a bold one.
  EXPECT_GE(QFontInfo(CGFontForName("Arial Black")).weight(), QFont::Bold);
}

} // namespace
