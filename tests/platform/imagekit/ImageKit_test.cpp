/*
 * Exercises turns, flips, scaling, tiling and mask drawing on small made-up pictures whose right
 * pixels can be worked out by hand or by a plain loop. Many tests start from a ramp that stores
 * each pixel's own coordinates as its colour, so a misplaced pixel shows where it came from. The
 * mask drawing tests build on one another: fixed mixes pin the plain masked draw, which then
 * serves as the reference for drawing one colour through a one-byte mask. That draw in turn
 * compares masks stored whole with masks stored about a centre. Whole pictures are compared there
 * by digest, single pixels elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/FeatheredDisc.h"
#include "platform/imagekit/FlipEffect.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/MaskedDraw.h"
#include "platform/imagekit/RotateEffect.h"
#include "platform/imagekit/ScaleEffect.h"
#include "platform/imagekit/TilePicture.h"

namespace {

// Pixel (x, y) holds red x, green y.
PictureRef ramp(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p->scanLine(y)[x] = makePixel(x, y, 0);
  return p;
}

Pixel32 at(const PictureRef& p, int x, int y) {
  return p->constScanLine(y)[x];
}

} // namespace

// The sides differ (4 x 3), so a turn that forgot to swap them fails on the size before any pixel
// is read. An angle that is not a number must give null rather than a picture.
TEST(ImageKit, QuarterTurnsAreExactAndSwapTheSides) {
  auto p = ramp(4, 3);
  RotateEffect r;
  auto cw = r.Apply(p, 90, Color(), 1);
  ASSERT_EQ(cw->Width(), 3);
  ASSERT_EQ(cw->Height(), 4);
  EXPECT_EQ(at(cw, 0, 0), at(p, 0, 2)); // clockwise: the bottom-left comes to the top-left
  auto ccw = r.Apply(p, 270, Color(), 1);
  EXPECT_EQ(at(ccw, 0, 0), at(p, 3, 0));
  auto half = r.Apply(p, 180, Color(), 1);
  EXPECT_EQ(at(half, 0, 0), at(p, 3, 2));
  EXPECT_EQ(r.Apply(p, std::nan(""), Color(), 1), nullptr);
}

// The box of a 100 x 50 picture at 45 degrees is (100 + 50) * 0.7071 = 106.07 on both sides, taken
// up to 107. Pixel (0, 0) lies outside the turned picture and shows the fill colour, while (53,
// 53) is its middle.
TEST(ImageKit, OtherAnglesGrowTheCanvasAndFillTheCorners) {
  auto p = Picture::Create(100, 50);
  p->image().fill(makePixel(200, 200, 200));
  auto out = ImageKit::RotatePicture(*p, 45, Color(0, 0, 255), 1);
  EXPECT_EQ(out->Width(), 107);
  EXPECT_EQ(out->Height(), 107);
  EXPECT_EQ(blue(at(out, 0, 0)), 255);
  EXPECT_EQ(red(at(out, 53, 53)), 200);
}

TEST(ImageKit, FlipsMirror) {
  auto p = ramp(3, 2);
  FlipEffect f;
  EXPECT_EQ(at(f.ApplyHorizontal(p), 0, 0), at(p, 2, 0));
  EXPECT_EQ(at(f.ApplyVertical(p), 0, 0), at(p, 0, 1));
  EXPECT_EQ(at(f.ApplyBoth(p), 0, 0), at(p, 2, 1));
}

TEST(ImageKit, InvertGivesTheNegative) {
  auto p = Picture::Create(1, 1);
  p->scanLine(0)[0] = makePixel(10, 20, 30);
  auto out = InvertEffect().Apply(p, nullptr);
  EXPECT_EQ(at(out, 0, 0), makePixel(245, 235, 225));
}

// The sizes cover growing, shrinking with uneven factors, and no change. The last pixel is the one
// read because sampling past the right or bottom edge would disturb the flat colour there first. A
// zero side gives null.
TEST(ImageKit, ScalingKeepsAFlatColourAndReachesTheExactSize) {
  auto p = Picture::Create(600, 400);
  p->image().fill(makePixel(90, 120, 150));
  for (auto [w, h] : {std::pair{1024, 1024}, {100, 67}, {7, 3}, {600, 400}}) {
    auto out = ImageKit::BilinearScale(*p, w, h);
    ASSERT_EQ(out->Width(), w);
    ASSERT_EQ(out->Height(), h);
    EXPECT_EQ(at(out, w - 1, h - 1), makePixel(90, 120, 150));
  }
  EXPECT_EQ(ImageKit::BilinearScale(*p, 0, 5), nullptr);
}

// The grey is the weight of the target: at 128 red is 200 * 127 / 255 = 99.6, so 100, and green is
// (100 * 127 + 50 * 128) / 255 = 74.9, so 75. The first and last of the 40 rows are read so that a
// draw that stops early is noticed.
TEST(ImageKit, DrawThroughMaskMixesByTheMaskExactly) {
  struct Case {
    int grey;
    Pixel32 expected;
  } cases[] = {
      {0, makePixel(200, 100, 0)},    // black takes the layer
      {255, makePixel(0, 50, 250)},   // white keeps the picture
      {128, makePixel(100, 75, 125)}, // grey mixes, rounded
      {64, makePixel(150, 87, 63)},
  };
  for (const Case& c : cases) {
    auto target = Picture::Create(3, 40);
    target->image().fill(makePixel(0, 50, 250));
    auto layer = Picture::Create(3, 40);
    layer->image().fill(makePixel(200, 100, 0));
    layer->Mask()->image().fill(makePixel(c.grey, c.grey, c.grey));
    ImageKit::DrawThroughMask(*target, *layer);
    for (int y : {0, 39})
      EXPECT_EQ(at(target, 2, y), c.expected) << c.grey << " row " << y;
  }
}

TEST(ImageKit, DrawThroughMaskDrawsAsThePictureDrawingDoes) {
  auto photo = ramp(200, 120);
  auto layer = Picture::Create(200, 120);
  layer->image().fill(makePixel(30, 200, 90));
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x)
      layer->Mask()->scanLine(y)[x] = makePixel(x + y, x + y, x + y);
  // Both draws start from their own clone of the photo, as each changes its target. They may round
  // differently, hence the tolerance of one level.
  auto drawn = photo->Clone();
  drawn->graphics().DrawPicture(*layer, 0, 0);
  auto mixed = photo->Clone();
  ImageKit::DrawThroughMask(*mixed, *layer);
  for (int y = 0; y < 120; y += 7)
    for (int x = 0; x < 200; x += 5) {
      const Pixel32 a = at(drawn, x, y), b = at(mixed, x, y);
      ASSERT_NEAR(red(a), red(b), 1) << x << "," << y;
      ASSERT_NEAR(green(a), green(b), 1) << x << "," << y;
      ASSERT_NEAR(blue(a), blue(b), 1) << x << "," << y;
    }
}

TEST(ImageKit, WhiteSpansAreEachRowsLongestWhiteRun) {
  // Each row as text: W white, g grey, . black.
  struct Case {
    const char* row;
    int from, to;
  } cases[] = {{"..WW.WWW.", 5, 8}, {"WWW.WW", 0, 3}, {"gWgWW", 3, 5},
               {"....", 0, 0},      {"WWWW", 0, 4}, {".WW.WW", 1, 3}};
  for (const Case& c : cases) {
    const int w = static_cast<int>(std::strlen(c.row));
    ImageKit::GreyMask mask(w, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < w; ++x)
        mask.Stored(y)[x] = c.row[x] == 'W' ? 255 : c.row[x] == 'g' ? 254 : 0;
    const std::vector<ImageKit::WhiteSpan> spans = ImageKit::WhiteSpans(mask);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[1].from, c.from) << c.row;
    EXPECT_EQ(spans[1].to, c.to) << c.row;
  }
}

// A colour drawn through a one-byte mask past its white spans comes out as
// the plain draw of a layer of that colour through a mask of the same greys;
// spans that do not fit leave nothing out.
TEST(ImageKit, DrawColourThroughMaskPastWhiteSpansDrawsAsThePlainDraw) {
  const Pixel32 colour = makePixel(30, 200, 90);
  auto layer = Picture::Create(150, 90);
  layer->image().fill(colour);
  ImageKit::GreyMask mask(150, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 150; ++x) {
      // A white disc, greys around it, and white stripes outside it.
      const int d = (x - 75) * (x - 75) + (y - 45) * (y - 45);
      // Outside the disc of radius 30 the grey drops one level for every 8 of squared distance: d
      // = 1700 gives 255 - 100 = 155. It reaches 0 at d = 2940, about 54 pixels out.
      const int g = d < 900 || x % 20 < 3 ? 255 : std::max(0, 255 - (d - 900) / 8);
      layer->Mask()->scanLine(y)[x] = makePixel(g, g, g);
      mask.Stored(y)[x] = static_cast<uint8_t>(g);
    }
  auto plain = ramp(150, 90);
  ImageKit::DrawThroughMask(*plain, *layer);
  // Guards the comparisons below: if the plain draw left the ramp as it was, a colour draw that
  // did nothing would pass too.
  ASSERT_NE(ImageKit::PixelDigest(*plain), ImageKit::PixelDigest(*ramp(150, 90)));
  // The last set has 3 spans for 90 rows and calls each of those rows white throughout. Believing
  // it would skip pixels in the top rows that do take colour.
  const std::vector<ImageKit::WhiteSpan> spans[] = {
      ImageKit::WhiteSpans(mask), {}, std::vector<ImageKit::WhiteSpan>(3, {0, 150})};
  for (const auto& s : spans) {
    auto passing = ramp(150, 90);
    ImageKit::DrawColourThroughMask(*passing, colour, mask, s);
    EXPECT_EQ(ImageKit::PixelDigest(*passing), ImageKit::PixelDigest(*plain)) << s.size();
  }
  auto small = Picture::Create(10, 10);
  EXPECT_THROW(ImageKit::DrawColourThroughMask(*small, colour, mask, {}), OutOfBoundsException);
}

// A mask stored about a centre reads, and draws, as the plain mask of the
// same greys, for centres in the middle, off it, on the edge and outside.
TEST(ImageKit, AMaskStoredAboutACentreReadsAndDrawsAsThePlainOne) {
  // The stored size is the longer side from the centre, at most the full size: width 140 about 7
  // keeps 140 - 7 = 133 columns, and about -3 it keeps all 140.
  struct Case {
    int w, h, cx, cy, storedW, storedH;
  } cases[] = {{140, 30, 70, 15, 70, 15}, {141, 31, 70, 15, 71, 16}, {141, 31, 71, 16, 71, 16},
               {140, 30, 7, 25, 133, 25}, {140, 30, 100, 5, 100, 25}, {140, 30, 0, 0, 140, 30},
               {140, 30, -3, 44, 140, 30}, {1, 1, 1, 0, 1, 1}};
  const Pixel32 colour = makePixel(200, 40, 90);
  for (const Case& c : cases) {
    // Greys that depend on the distances from the centre only, with a white middle.
    auto grey = [&](int x, int y) {
      // Twice the distance from the pixel's middle to the centre line, which stays whole: about
      // 70, columns 69 and 70 both give 1 and so mirror each other. The remainder by 255 is at
      // most 254, so no pixel outside the middle turns white by chance.
      const int dx = std::abs(2 * x + 1 - 2 * c.cx), dy = std::abs(2 * y + 1 - 2 * c.cy);
      return static_cast<uint8_t>(dx + dy < 12 ? 255 : (dx * 7 + dy * 13) % 255);
    };
    ImageKit::GreyMask plain(c.w, c.h), stored(c.w, c.h, c.cx, c.cy);
    ASSERT_EQ(stored.StoredWidth(), c.storedW) << c.w << "x" << c.h << " " << c.cx;
    ASSERT_EQ(stored.StoredHeight(), c.storedH) << c.w << "x" << c.h << " " << c.cy;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        plain.Stored(y)[x] = grey(x, y);
    for (int r = 0; r < stored.StoredHeight(); ++r)
      for (int i = 0; i < stored.StoredWidth(); ++i)
        stored.Stored(r)[i] = grey(stored.StoredX(i), stored.StoredY(r));
    // Row is handed a buffer, but the comparison reads the pointer it returns, which need not be
    // assumed to be that buffer.
    std::vector<uint8_t> a(static_cast<size_t>(c.w)), b(static_cast<size_t>(c.w));
    for (int y = 0; y < c.h; ++y)
      ASSERT_EQ(std::memcmp(plain.Row(y, a.data()), stored.Row(y, b.data()), a.size()), 0)
          << c.w << "x" << c.h << " about " << c.cx << "," << c.cy << " row " << y;
    auto once = ramp(c.w, c.h), again = ramp(c.w, c.h);
    ImageKit::DrawColourThroughMask(*once, colour, plain, ImageKit::WhiteSpans(plain));
    ImageKit::DrawColourThroughMask(*again, colour, stored, ImageKit::WhiteSpans(stored));
    EXPECT_EQ(ImageKit::PixelDigest(*again), ImageKit::PixelDigest(*once))
        << c.w << "x" << c.h << " about " << c.cx << "," << c.cy;
  }
}

TEST(ImageKit, DrawThroughMaskCopiesAnUnmaskedLayerAtItsPlaceAndCutsOffTheRest) {
  // The 3 x 3 layer fits exactly into the corner at (2, 1), leaves one pixel at (4, 3), and misses
  // the 5 x 4 target altogether at (-3, -2), (5, 0) and (0, -4).
  struct Case {
    int x, y;
  } cases[] = {{0, 0}, {2, 1}, {-3, -2}, {4, 3}, {5, 0}, {0, -4}};
  for (const Case& c : cases) {
    auto target = ramp(5, 4);
    auto layer = ramp(3, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        layer->scanLine(y)[x] = makePixel(100 + x, 100 + y, 9);
    ImageKit::DrawThroughMask(*target, *layer, c.x, c.y);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        const int lx = x - c.x, ly = y - c.y;
        const bool covered = lx >= 0 && lx < 3 && ly >= 0 && ly < 3;
        EXPECT_EQ(at(target, x, y), covered ? makePixel(100 + lx, 100 + ly, 9) : makePixel(x, y, 0))
            << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
}

TEST(ImageKit, InPlaceFlipsChangeThePictureItselfLikeTheCopies) {
  FlipEffect f;
  // Even and odd sides and single rows and columns: swapping in place has to stop at the middle,
  // since going on to the far end would undo the flip.
  for (auto [w, h] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{1, 5}, std::pair{5, 1}}) {
    auto p = ramp(w, h);
    auto horizontal = p->Clone(), vertical = p->Clone(), both = p->Clone();
    EXPECT_TRUE(f.ApplyInPlaceHorizontal(horizontal));
    EXPECT_TRUE(f.ApplyInPlaceVertical(vertical));
    EXPECT_TRUE(f.ApplyInPlaceBoth(both));
    auto h1 = f.ApplyHorizontal(p), v1 = f.ApplyVertical(p), b1 = f.ApplyBoth(p);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        EXPECT_EQ(at(horizontal, x, y), at(h1, x, y));
        EXPECT_EQ(at(vertical, x, y), at(v1, x, y));
        EXPECT_EQ(at(both, x, y), at(b1, x, y));
      }
  }
  EXPECT_FALSE(f.ApplyInPlaceBoth(nullptr));
}

TEST(ImageKit, TilesRepeatFromTheTopLeftAndAreCutAtTheEdges) {
  auto tile = ramp(3, 2);
  auto out = ImageKit::TilePicture(*tile, 7, 5);
  ASSERT_EQ(out->Width(), 7);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(at(out, x, y), at(tile, x % 3, y % 2)) << x << "," << y;
  // A target smaller than the tile gets just the tile's top-left part.
  auto small = ImageKit::TilePicture(*tile, 2, 1);
  EXPECT_EQ(at(small, 1, 0), at(tile, 1, 0));
}

TEST(ImageKit, AFeatheredDiscFadesFromWhiteToBlackOverItsOwnWidth) {
  // Diameter 10 round (15, 15): white to radius 5, ring i at 255 - 25.5 i, black past 15.
  auto disc = ImageKit::FeatheredDisc(30, 30, 10, 10, 10);
  EXPECT_EQ(red(at(disc, 15, 15)), 255);
  EXPECT_EQ(red(at(disc, 18, 15)), 255);
  EXPECT_EQ(red(at(disc, 22, 15)), 178); // its centre 7.52 away: ring 3, 255 - 76.5
  // Its centre is 14.51 away, still within 15, but that is already ring 10, where 255 - 255 leaves
  // black.
  EXPECT_EQ(red(at(disc, 29, 15)), 0);
  EXPECT_EQ(red(at(disc, 0, 0)), 0);
  auto none = ImageKit::FeatheredDisc(8, 8, 0, 0, 0);
  EXPECT_EQ(red(at(none, 4, 4)), 0);
}
