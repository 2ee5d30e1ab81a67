#include "platform/imagekit/BlendEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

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

namespace {

// The pixels of the blend of back and fill that differ from want(x, y) mixed
// with the backdrop through the mask m, where there is one.
template <typename Want>
int wrongPixels(const Picture& back, const Picture& fill, int mode, double opacity,
                const Picture* m, Want want) {
  const PictureRef out = ImageKit::BlendPicture(back, fill, mode, opacity, m);
  int wrong = 0;
  for (int y = 0; y < back.Height(); ++y)
    for (int x = 0; x < back.Width(); ++x) {
      const Pixel32 b = back.constScanLine(y)[x];
      Pixel32 one = want(x, y);
      if (m)
        one = maskMixPixel(one, b, maskValue(m->constScanLine(y)[x]));
      wrong += out->constScanLine(y)[x] != one;
    }
  return wrong;
}

} // namespace

// Every pair of backdrop and fill bytes (red and green pair them both ways),
// for every separable mode at full and half opacity, with and without a mask:
// the picture road equals the one-pixel blend. The width leaves a tail past
// any group of pixels a kernel takes at once. Each kernel the processor has
// is run: the widest (Color Dodge, Color Burn and Soft Light reckoned without
// a table at full opacity, where it has AVX-512), then the tables.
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
  for (bool widest : {true, false}) {
    ImageKit::UseWidestBlendKernels(widest);
    for (int mode = 0; mode < 12; ++mode)
      for (double opacity : {1.0, 0.5})
        for (const Picture* m :
             {static_cast<const Picture*>(nullptr), static_cast<const Picture*>(mask.get())}) {
          SCOPED_TRACE(testing::Message()
                       << mode << " " << opacity << " " << (m != nullptr) << " " << widest);
          EXPECT_EQ(wrongPixels(*back, *fill, mode, opacity, m,
                                [&](int x, int y) {
                                  return ImageKit::BlendPixel(back->constScanLine(y)[x],
                                                              fill->constScanLine(y)[x], mode,
                                                              opacity);
                                }),
                    0);
        }
  }
  ImageKit::UseWidestBlendKernels(true);
}

namespace {

// The non-separable modes as first written, plain double arithmetic, pixel by
// pixel: what every faster road must give byte for byte.
namespace reference {

struct Rgb {
  double r, g, b;
};

double lum(const Rgb& c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}
double least(const Rgb& c) {
  return std::min(std::min(c.r, c.g), c.b);
}
double most(const Rgb& c) {
  return std::max(std::max(c.r, c.g), c.b);
}

Rgb clipColor(Rgb c) {
  double l = lum(c);
  double n = least(c);
  double x = most(c);
  if (n < 0) {
    double k = l - n;
    c = {l + (c.r - l) * l / k, l + (c.g - l) * l / k, l + (c.b - l) * l / k};
  }
  if (x > 1) {
    double k = x - l;
    c = {l + (c.r - l) * (1 - l) / k, l + (c.g - l) * (1 - l) / k, l + (c.b - l) * (1 - l) / k};
  }
  return c;
}

Rgb setLum(const Rgb& c, double l) {
  double d = l - lum(c);
  return clipColor({c.r + d, c.g + d, c.b + d});
}

double sat(const Rgb& c) {
  return most(c) - least(c);
}

Rgb setSat(Rgb c, double s) {
  double* ch[3] = {&c.r, &c.g, &c.b};
  std::sort(ch, ch + 3, [](const double* a, const double* b) { return *a < *b; });
  double& mn = *ch[0];
  double& mid = *ch[1];
  double& mx = *ch[2];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = mx = 0;
  }
  mn = 0;
  return c;
}

Rgb blend(int mode, const Rgb& b, const Rgb& s) {
  switch (mode) {
  case 12:
    return setLum(setSat(s, sat(b)), lum(b));
  case 13:
    return setLum(setSat(b, sat(s)), lum(b));
  case 14:
    return setLum(s, lum(b));
  default:
    return setLum(b, lum(s));
  }
}

long roundHalfAway(double v) {
  const double t = std::trunc(v), f = v - t;
  return static_cast<long>(f >= 0.5 ? t + 1 : f <= -0.5 ? t - 1 : t);
}

int toByte(double v) {
  return std::clamp(static_cast<int>(roundHalfAway(v * 255.0)), 0, 255);
}

Pixel32 pixel(int mode, double a, Pixel32 bp, Pixel32 sp) {
  Rgb b{red(bp) / 255.0, green(bp) / 255.0, blue(bp) / 255.0};
  Rgb s{red(sp) / 255.0, green(sp) / 255.0, blue(sp) / 255.0};
  Rgb m = blend(mode, b, s);
  return makePixel(toByte((1 - a) * b.r + a * m.r), toByte((1 - a) * b.g + a * m.g),
                   toByte((1 - a) * b.b + a * m.b));
}

} // namespace reference

} // namespace

// Millions of backdrop and fill pairs through the four non-separable modes, at
// full and half opacity, with and without a grey mask, against the plain
// double arithmetic: random colours, then colours from the bytes where the
// colour clip and the saturation's order turn (ends, middles, ties between
// channels, greys), so that every branch is taken on both sides. The mask has
// runs of white and black too, which the widest kernel treats whole. Each
// kernel the processor has is run: the widest (AVX-512 where it has it), then
// the next.
TEST(BlendEffect, NonSeparableModesEqualThePlainDoubleArithmetic) {
  constexpr int kW = 2048 + 3, kH = 768;
  const PictureRef back = Picture::Create(kW, kH), fill = Picture::Create(kW, kH),
                   mask = Picture::Create(kW, kH);
  const int edges[] = {0, 1, 2, 3, 63, 64, 127, 128, 129, 191, 252, 253, 254, 255};
  uint64_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 32);
  };
  auto colour = [&](int y) {
    const uint32_t v = next();
    if (y < kH / 2)
      return 0xFF000000u | v;
    int c[3];
    for (int& e : c) {
      const uint32_t w = next();
      e = (w & 1) ? edges[(w >> 1) % std::size(edges)] : static_cast<int>((w >> 8) & 0xFF);
    }
    switch (v % 5) { // ties: two channels equal, or a grey
    case 0:
      c[1] = c[0];
      break;
    case 1:
      c[2] = c[1];
      break;
    case 2:
      c[2] = c[0];
      break;
    case 3:
      c[1] = c[2] = c[0];
      break;
    default:
      break;
    }
    return makePixel(c[0], c[1], c[2]);
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      back->scanLine(y)[x] = colour(y);
      fill->scanLine(y)[x] = colour(y);
      const uint32_t w = next();
      int g = (w & 3) == 0 ? 255 : (w & 3) == 1 ? 0 : static_cast<int>((w >> 8) & 0xFF);
      if (y % 3 == 0) // runs of white, black and grey, longer than a vector's pixels
        g = (x / 37) % 3 == 0 ? 255 : (x / 37) % 3 == 1 ? 0 : g;
      mask->scanLine(y)[x] = makePixel(g, g, g);
    }
  for (int mode = 12; mode < 16; ++mode)
    for (double opacity : {1.0, 0.5}) {
      std::vector<Pixel32> want(static_cast<size_t>(kW) * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          want[static_cast<size_t>(y) * kW + x] =
              reference::pixel(mode, opacity, back->constScanLine(y)[x], fill->constScanLine(y)[x]);
      for (bool widest : {true, false}) {
        ImageKit::UseWidestBlendKernels(widest);
        for (const Picture* m :
             {static_cast<const Picture*>(nullptr), static_cast<const Picture*>(mask.get())}) {
          SCOPED_TRACE(testing::Message()
                       << mode << " " << opacity << " " << (m != nullptr) << " " << widest);
          EXPECT_EQ(
              wrongPixels(*back, *fill, mode, opacity, m,
                          [&](int x, int y) { return want[static_cast<size_t>(y) * kW + x]; }),
              0);
        }
      }
      ImageKit::UseWidestBlendKernels(true);
    }
}

namespace {

// Colour families where the non-separable blends at full opacity are closest
// to their edges: where the clip turns, where setSat's order has ties, where
// the result lies exactly on a half.
enum class Family { Random, Grey, Primary, NearGrey, TwoEqual, Dark, Light, HalfLuminosity };

struct FamilyPair {
  Family back, fill;
};

struct Colours {
  uint64_t seed;
  uint32_t next() {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(seed >> 32);
  }
  int byte() { return static_cast<int>(next() >> 24); }
  Pixel32 of(Family f) {
    int c[3] = {byte(), byte(), byte()};
    const int k = static_cast<int>(next() % 3);
    switch (f) {
    case Family::Random:
      break;
    case Family::Grey:
      c[1] = c[2] = c[0];
      break;
    case Family::Primary: { // black, white, the primaries and secondaries, at full or half
      const uint32_t w = next();
      for (int i = 0; i < 3; ++i)
        c[i] = (w >> i & 1) ? ((w & 8) ? 128 : 255) : 0;
      break;
    }
    case Family::NearGrey: // one channel a step from a grey
      c[(k + 1) % 3] = c[(k + 2) % 3] = c[k];
      c[k] = std::clamp(c[k] + ((next() & 1) ? 1 : -1), 0, 255);
      break;
    case Family::TwoEqual: // the largest or the smallest two equal
      c[(k + 1) % 3] = c[k];
      break;
    case Family::Dark:
      for (int& e : c)
        e %= 6;
      break;
    case Family::Light:
      for (int& e : c)
        e = 255 - e % 6;
      break;
    case Family::HalfLuminosity: // luminosity k + 0.5: over a grey every mode ends on halves
      while ((30 * c[0] + 59 * c[1] + 11 * c[2]) % 100 != 50)
        c[next() % 3] = byte();
      break;
    }
    return makePixel(c[0], c[1], c[2]);
  }
};

} // namespace

// The four non-separable modes at full opacity, with and without a grey mask
// (runs of white among it), over every pairing of the colour families, against
// the plain double arithmetic. A fill that is grey over a backdrop whose
// luminosity ends in a half puts every channel of every mode exactly on a
// half, where only the double arithmetic's own roundings decide: whole rows
// of pixels that the float kernels must do again in double. Each kernel the
// processor has is run: the widest, then the next.
TEST(BlendEffect, NonSeparableModesAtFullOpacityOnTheirEdges) {
  const Family all[] = {Family::Random,   Family::Grey, Family::Primary, Family::NearGrey,
                        Family::TwoEqual, Family::Dark, Family::Light};
  std::vector<FamilyPair> pairs;
  for (Family b : all)
    for (Family f : all)
      pairs.push_back({b, f});
  pairs.push_back({Family::HalfLuminosity, Family::Grey});
  pairs.push_back({Family::HalfLuminosity, Family::Random});
  pairs.push_back({Family::Grey, Family::HalfLuminosity});
  constexpr int kW = 1024 + 16 + 7, kRows = 40;
  const int kH = static_cast<int>(pairs.size()) * kRows;
  const PictureRef back = Picture::Create(kW, kH), fill = Picture::Create(kW, kH),
                   mask = Picture::Create(kW, kH);
  Colours colours{7};
  for (int y = 0; y < kH; ++y) {
    const FamilyPair& p = pairs[static_cast<size_t>(y / kRows)];
    for (int x = 0; x < kW; ++x) {
      back->scanLine(y)[x] = colours.of(p.back);
      fill->scanLine(y)[x] = colours.of(p.fill);
      const int g = (x / 40) % 4 == 0 ? 255 : colours.byte();
      mask->scanLine(y)[x] = makePixel(g, g, g);
    }
  }
  for (int mode = 12; mode < 16; ++mode) {
    std::vector<Pixel32> want(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        want[static_cast<size_t>(y) * kW + x] =
            reference::pixel(mode, 1.0, back->constScanLine(y)[x], fill->constScanLine(y)[x]);
    for (bool widest : {true, false}) {
      ImageKit::UseWidestBlendKernels(widest);
      for (const Picture* m :
           {static_cast<const Picture*>(nullptr), static_cast<const Picture*>(mask.get())}) {
        SCOPED_TRACE(testing::Message() << mode << " " << (m != nullptr) << " " << widest);
        EXPECT_EQ(wrongPixels(*back, *fill, mode, 1.0, m,
                              [&](int x, int y) { return want[static_cast<size_t>(y) * kW + x]; }),
                  0);
      }
    }
    ImageKit::UseWidestBlendKernels(true);
  }
}

// Every grey over and under black and white, the pairs whose colour the clip
// of Color and Luminosity meets with no spread, in each mode at full opacity.
TEST(BlendEffect, NonSeparableModesSetEveryGreyToBlackOrWhite) {
  constexpr int kW = 256 + 16 + 7;
  const PictureRef back = Picture::Create(kW, 4), fill = Picture::Create(kW, 4);
  for (int x = 0; x < kW; ++x) {
    const Pixel32 grey = makePixel(x % 256, x % 256, x % 256);
    for (int y = 0; y < 4; ++y) {
      const Pixel32 end = y % 2 ? makePixel(255, 255, 255) : makePixel(0, 0, 0);
      back->scanLine(y)[x] = y < 2 ? grey : end;
      fill->scanLine(y)[x] = y < 2 ? end : grey;
    }
  }
  for (bool widest : {true, false}) {
    ImageKit::UseWidestBlendKernels(widest);
    for (int mode = 12; mode < 16; ++mode) {
      SCOPED_TRACE(testing::Message() << mode << " " << widest);
      EXPECT_EQ(wrongPixels(*back, *fill, mode, 1.0, nullptr,
                            [&](int x, int y) {
                              return reference::pixel(mode, 1.0, back->constScanLine(y)[x],
                                                      fill->constScanLine(y)[x]);
                            }),
                0);
    }
  }
  ImageKit::UseWidestBlendKernels(true);
}
