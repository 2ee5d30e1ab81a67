#include "platform/imagekit/BlendEffect.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/imagekit/KitPictures.h"
#include "tests/support/GrainyPicture.h"

namespace {

struct Check {
  int mode;
  int r, g, b;
};

// Backdrop (200,100,50), source (100,150,200), opacity 1.
const Check kChecks[] = {
    {0, 100, 150, 200}, {1, 78, 59, 39},    {2, 222, 191, 211}, {3, 188, 118, 78},
    {4, 100, 100, 50},  {5, 200, 150, 200}, {6, 255, 243, 232}, {7, 115, 0, 0},
    {8, 191, 111, 86},  {9, 157, 127, 167}, {10, 100, 50, 150}, {11, 143, 132, 172},
    {12, 64, 139, 214}, {13, 175, 108, 75}, {14, 84, 134, 184}, {15, 216, 116, 66},
};

class BlendModes : public ::testing::TestWithParam<Check> {};

} // namespace

TEST_P(BlendModes, CheckValues) {
  const Check& c = GetParam();
  const Pixel32 backdrop = makePixel(200, 100, 50), source = makePixel(100, 150, 200);
  Pixel32 one = ImageKit::BlendPixel(backdrop, source, c.mode, 1.0);
  EXPECT_EQ(red(one), c.r);
  EXPECT_EQ(green(one), c.g);
  EXPECT_EQ(blue(one), c.b);
  // The picture road gives the same, and mixes with the opacity.
  auto bg = Picture::Create(3, 2), fg = Picture::Create(3, 2);
  bg->image().fill(backdrop);
  fg->image().fill(source);
  PictureRef full = ImageKit::BlendPicture(*bg, *fg, c.mode, 1.0);
  EXPECT_EQ(full->constScanLine(1)[2] & 0xFFFFFFu, one & 0xFFFFFFu);
  PictureRef half = ImageKit::BlendPicture(*bg, *fg, c.mode, 0.5);
  EXPECT_NEAR(red(half->constScanLine(0)[0]), (200 + c.r) / 2.0, 1.0);
  PictureRef none = ImageKit::BlendPicture(*bg, *fg, c.mode, 0.0);
  EXPECT_EQ(none->constScanLine(0)[0] & 0xFFFFFFu, backdrop & 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, BlendModes, ::testing::ValuesIn(kChecks));

TEST(BlendEffect, PlacesAScaledFillAtALocation) {
  auto bg = Picture::Create(10, 10), fg = Picture::Create(2, 2);
  bg->image().fill(makePixel(0, 0, 0));
  fg->image().fill(makePixel(255, 255, 255));
  BlendEffect blender;
  PictureRef out = blender.Apply(bg, fg, 1.0, nullptr, Point::Create(8, 8), Point::Create(4, 4));
  EXPECT_EQ(red(out->constScanLine(7)[7]), 0);
  EXPECT_EQ(red(out->constScanLine(8)[8]), 255);
  EXPECT_EQ(red(out->constScanLine(9)[9]), 255);
  EXPECT_EQ(blender.Apply(nullptr, fg, 1, nullptr, nullptr, nullptr), nullptr);
}

// A placement from style data may lie anywhere: far outside, nothing is laid.
TEST(BlendEffect, AFillPlacedFarOutsideLeavesTheSource) {
  auto bg = Picture::Create(4, 4), fg = Picture::Create(3, 3);
  bg->image().fill(makePixel(1, 2, 3));
  fg->image().fill(makePixel(255, 255, 255));
  BlendEffect blender;
  for (const PointRef& at : {Point::Create(INT32_MAX - 1, 0), Point::Create(0, INT32_MAX - 1),
                             Point::Create(INT32_MIN, INT32_MIN)}) {
    PictureRef out = blender.Apply(bg, fg, 1.0, nullptr, at, nullptr);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->image(), bg->image()) << at->x << "," << at->y;
  }
}

TEST(BlendEffect, AFillMaskKeepsTheSourceWhereWhite) {
  auto bg = Picture::Create(2, 1), fg = Picture::Create(2, 1), mask = Picture::Create(2, 1);
  bg->image().fill(makePixel(10, 10, 10));
  fg->image().fill(makePixel(250, 250, 250));
  mask->scanLine(0)[1] = makePixel(255, 255, 255);
  PictureRef out = ImageKit::BlendPicture(*bg, *fg, 0, 1.0, mask.get());
  EXPECT_EQ(red(out->constScanLine(0)[0]), 250);
  EXPECT_EQ(red(out->constScanLine(0)[1]), 10);
}

// Every pixel of a blended picture is the one-pixel blend of its backdrop and
// fill, then the exact mix through the mask where there is one; what the fill
// does not cover is the backdrop's. Odd sizes and an offset, every mode.
TEST(BlendEffect, EveryPixelIsThePixelBlendThroughTheMask) {
  uint32_t seed = 99;
  auto random = [&seed](int w, int h) {
    PictureRef p = Picture::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        p->scanLine(y)[x] = 0xFF000000u | (seed >> 8);
      }
    return p;
  };
  const PictureRef back = random(67, 41), fill = random(37, 29), mask = random(37, 29);
  const Point at(21, -5);
  for (int mode = 0; mode < ImageKit::kBlendModeCount; ++mode)
    for (double opacity : {1.0, 0.5, 0.37})
      for (const Picture* m :
           {static_cast<const Picture*>(nullptr), static_cast<const Picture*>(mask.get())}) {
        SCOPED_TRACE(testing::Message() << mode << " " << opacity << " " << (m != nullptr));
        PictureRef out = ImageKit::BlendPicture(*back, *fill, mode, opacity, m, &at);
        ASSERT_EQ(out->Width(), 67);
        int wrong = 0;
        for (int y = 0; y < 41; ++y)
          for (int x = 0; x < 67; ++x) {
            const Pixel32 b = back->constScanLine(y)[x];
            Pixel32 want = b;
            const int fx = x - at.x, fy = y - at.y;
            if (fx >= 0 && fx < 37 && fy >= 0 && fy < 29) {
              want = ImageKit::BlendPixel(b, fill->constScanLine(fy)[fx], mode, opacity);
              if (m)
                want = maskMixPixel(want, b, maskValue(m->constScanLine(fy)[fx]));
            }
            wrong += (out->constScanLine(y)[x] & 0xFFFFFFu) != (want & 0xFFFFFFu);
          }
        EXPECT_EQ(wrong, 0);
      }
}

// Every mode's pixels over a photo-like pair of pictures, pinned.
TEST(BlendEffect, PinnedPixelsOfEveryMode) {
  const uint64_t pins[ImageKit::kBlendModeCount] = {
      16030530164941466542ull, 8658985087595710447ull,  2897530962803786076ull,
      4459529370805726162ull,  14836348134858146812ull, 4172376237941046156ull,
      3988726754918188722ull,  11812370914485659746ull, 11942624703821358786ull,
      962677128386634770ull,   13919783764308120272ull, 7691925752456145488ull,
      12310422054636597768ull, 8501677309855075076ull,  6561421385920077487ull,
      7347641543879728397ull};
  const PictureRef back = GrainyPicture(97, 61, 3), fill = GrainyPicture(97, 61, 11);
  for (int mode = 0; mode < ImageKit::kBlendModeCount; ++mode) {
    uint64_t digest = 0;
    for (double opacity : {1.0, 0.37})
      digest =
          digest * 31 + ImageKit::PixelDigest(*ImageKit::BlendPicture(*back, *fill, mode, opacity));
    EXPECT_EQ(digest, pins[mode]) << mode;
  }
}

// Every pair of backdrop and fill bytes (red and green pair them both ways),
// for every separable mode at full and half opacity, with and without a mask:
// the picture road equals the one-pixel blend. The width leaves a tail past
// any group of pixels a kernel takes at once.
TEST(BlendEffect, EveryBytePairOfTheSeparableModes) {
  constexpr int kW = 256 + 5, kH = 256;
  const PictureRef back = Picture::Create(kW, kH), fill = Picture::Create(kW, kH),
                   mask = Picture::Create(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int u = x & 255, g = (u * 7 + y * 13) & 255;
      back->scanLine(y)[x] = makePixel(y, u, (u * 3 + y) & 255);
      fill->scanLine(y)[x] = makePixel(u, y, (y * 5 + u) & 255);
      mask->scanLine(y)[x] = makePixel(g, g, g);
    }
  for (int mode = 0; mode < 12; ++mode)
    for (double opacity : {1.0, 0.5})
      for (const Picture* m :
           {static_cast<const Picture*>(nullptr), static_cast<const Picture*>(mask.get())}) {
        SCOPED_TRACE(testing::Message() << mode << " " << opacity << " " << (m != nullptr));
        const PictureRef out = ImageKit::BlendPicture(*back, *fill, mode, opacity, m);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const Pixel32 b = back->constScanLine(y)[x];
            Pixel32 want = ImageKit::BlendPixel(b, fill->constScanLine(y)[x], mode, opacity);
            if (m)
              want = maskMixPixel(want, b, maskValue(m->constScanLine(y)[x]));
            wrong += out->constScanLine(y)[x] != want;
          }
        EXPECT_EQ(wrong, 0);
      }
}
