/*
 * Checks the colour effects, convolution, rotation, scaling, conversion to depth 32 and the pixel
 * digest against values worked out from their formulas. Simple effects run through one
 * parameterised test on a single pixel, each wrapped as a function that changes the picture it is
 * given. Wider behaviour, such as masks, refused input, edges and shared pixels, has tests of its
 * own. Convolution is compared with a plain reading of its definition, and scaling with digests
 * recorded for a generated picture, so those digests depend on both the generator and the digest
 * function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/imagekit/BrightnessEffect.h"
#include "platform/imagekit/ContrastEffect.h"
#include "platform/imagekit/ContrastStretchEffect.h"
#include "platform/imagekit/ConvolutionEffect.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/EnsurePictureCompatible.h"
#include "platform/imagekit/GammaEffect.h"
#include "platform/imagekit/GrayscaleEffect.h"
#include "platform/imagekit/HueSaturation.h"
#include "platform/imagekit/InvertEffect.h"
#include "platform/imagekit/KitPictures.h"
#include "platform/imagekit/RotateEffect.h"
#include "platform/imagekit/ScaleEffect.h"
#include "platform/imagekit/SepiaEffect.h"

namespace {

// The depth is a parameter because several tests need a picture that an effect must refuse or
// convert; the rest use 32.
PictureRef filled(int w, int h, Pixel32 p, int depth = 32) {
  auto pic = Picture::Create(w, h, depth);
  pic->image().fill(p);
  return pic;
}

PictureRef onePixel(int r, int g, int b) {
  return filled(1, 1, makePixel(r, g, b));
}

// Forces the top byte to 0xFF, so a comparison with a makePixel value judges the three colours and
// not what an operation left in the fourth byte.
Pixel32 at(const PictureRef& p, int x = 0, int y = 0) {
  return p->constScanLine(y)[x] | 0xFF000000u;
}

// One in-place operation on a one-pixel picture.
struct PixelCase {
  const char* name;
  // A std::function, since every helper below returns a lambda of its own type. The lambdas hold
  // their setting by value, so a case stays valid after the helper that made it has returned.
  std::function<void(const PictureRef&)> op;
  Pixel32 in, out;
};

class KitPixel : public ::testing::TestWithParam<PixelCase> {};

// The operation works in place, so the picture passed in is also the one read back. With one pixel
// there are no neighbours, and a failure points at the formula alone.
TEST_P(KitPixel, GivesTheFormulaValue) {
  const PixelCase& c = GetParam();
  auto p = filled(1, 1, c.in);
  c.op(p);
  EXPECT_EQ(at(p), c.out) << c.name;
}

// This and the helpers after it turn a setting into an operation for PixelCase. A new effect is
// made on each call, so no state passes between cases, and the null mask applies the effect in
// full.
auto brightness(int v) {
  return [v](const PictureRef& p) { BrightnessEffect().ApplyInPlace(p, v, nullptr); };
}
auto contrast(int v) {
  return [v](const PictureRef& p) { ContrastEffect().ApplyInPlace(p, v, nullptr); };
}
auto grey(int type) {
  return [type](const PictureRef& p) { GrayscaleEffect().ApplyInPlace(p, type, nullptr); };
}
// Gamma takes its settings from three fields instead of arguments. They are set alike here, so one
// number describes a case.
auto gamma(double g) {
  return [g](const PictureRef& p) {
    GammaEffect e;
    e.Red = e.Green = e.Blue = g;
    e.ApplyInPlace(p);
  };
}
auto sepia(int v) {
  return [v](const PictureRef& p) { SepiaEffect().ApplyInPlace(p, v, nullptr); };
}
auto desaturate = [](const PictureRef& p) { DesaturateEffect().ApplyInPlace(p, nullptr); };
auto invert = [](const PictureRef& p) { InvertEffect().ApplyInPlace(p, nullptr); };

// The expected values follow from the formulas. Brightness 50 takes 100 to 100 + 155 / 2 = 177.5,
// rounded to 178, and -50 takes 255 to 127.5, rounded to 128. Desaturating rounds down instead:
// (200 + 51) / 2 = 125.5 gives 125. Gamma raises to 1 / g, so 0.2 means the fifth power: 255 *
// (128 / 255)^5 = 8.1, thus 8. Full sepia weighs the blue of white by 0.937, giving 239, while red
// and green would pass 255 and are clamped.
INSTANTIATE_TEST_SUITE_P(
    Formulas, KitPixel,
    ::testing::Values(
        PixelCase{"brightness 0 is neutral", brightness(0), makePixel(10, 128, 250),
                  makePixel(10, 128, 250)},
        PixelCase{"brightness 50 goes half-way to white", brightness(50), makePixel(100, 0, 255),
                  makePixel(178, 128, 255)},
        PixelCase{"brightness -50 halves", brightness(-50), makePixel(100, 1, 255),
                  makePixel(50, 1, 128)},
        PixelCase{"brightness beyond 100 acts as 100", brightness(400), makePixel(3, 4, 5),
                  makePixel(255, 255, 255)},
        PixelCase{"contrast 0 is neutral", contrast(0), makePixel(0, 77, 255),
                  makePixel(0, 77, 255)},
        PixelCase{"contrast -100 is flat grey", contrast(-100), makePixel(0, 77, 255),
                  makePixel(128, 128, 128)},
        PixelCase{"contrast 100 splits at 128", contrast(100), makePixel(127, 128, 129),
                  makePixel(0, 128, 255)},
        PixelCase{"contrast 50", contrast(50), makePixel(100, 128, 200), makePixel(45, 128, 255)},
        PixelCase{"desaturate is the HSL lightness, rounded down", desaturate,
                  makePixel(200, 100, 51), makePixel(125, 125, 125)},
        PixelCase{"grey type 0 is Rec. 601", grey(0), makePixel(255, 0, 0), makePixel(76, 76, 76)},
        PixelCase{"grey type 1 is Rec. 709", grey(1), makePixel(0, 255, 0),
                  makePixel(182, 182, 182)},
        PixelCase{"grey type 2 is the average", grey(2), makePixel(30, 60, 90),
                  makePixel(60, 60, 60)},
        PixelCase{"grey type 3 is the weighted average", grey(3), makePixel(255, 0, 0),
                  makePixel(77, 77, 77)},
        PixelCase{"another grey type counts as 0", grey(9), makePixel(0, 255, 0),
                  makePixel(150, 150, 150)},
        PixelCase{"invert", invert, makePixel(10, 20, 30), makePixel(245, 235, 225)},
        PixelCase{"gamma 0.2", gamma(0.2), makePixel(128, 192, 255), makePixel(8, 62, 255)},
        PixelCase{"gamma 2.2", gamma(2.2), makePixel(64, 128, 192), makePixel(136, 186, 224)},
        PixelCase{"gamma out of range changes nothing", gamma(5.5), makePixel(64, 128, 192),
                  makePixel(64, 128, 192)},
        PixelCase{"sepia 0 is neutral", sepia(0), makePixel(10, 100, 200), makePixel(10, 100, 200)},
        PixelCase{"sepia 100 on grey", sepia(100), makePixel(100, 100, 100),
                  makePixel(135, 120, 94)},
        PixelCase{"sepia 100 on white", sepia(100), makePixel(255, 255, 255),
                  makePixel(255, 255, 239)}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KitOperations, TheMaskTakesTheEffectWhereBlackAndKeepsTheSourceWhereWhite) {
  auto p = filled(3, 1, makePixel(100, 100, 100));
  auto mask = Picture::Create(3, 1);
  mask->scanLine(0)[0] = makePixel(0, 0, 0);
  mask->scanLine(0)[1] = makePixel(128, 128, 128);
  mask->scanLine(0)[2] = makePixel(255, 255, 255);
  InvertEffect().ApplyInPlace(p, mask);
  EXPECT_EQ(at(p, 0), makePixel(155, 155, 155));
  // The half-grey pixel is expected through maskMix, with the effect's value first, the source's
  // second and the mask's grey last. This ties the effect to the shared mixing rule, rounding
  // included, instead of to a number of its own.
  EXPECT_EQ(at(p, 1),
            makePixel(maskMix(155, 100, 128), maskMix(155, 100, 128), maskMix(155, 100, 128)));
  EXPECT_EQ(at(p, 2), makePixel(100, 100, 100));
}

TEST(KitOperations, BadInputChangesNothingAndMakesNothing) {
  // A 2 x 2 mask does not fit the one-pixel picture. Operations in place then leave the picture
  // alone, and those that return a picture return null.
  auto wrongMask = Picture::Create(2, 2);
  auto p = onePixel(10, 20, 30);
  // The strengths are chosen so that an effect that did run would show: brightness 100 would turn
  // the pixel white and contrast 100 would turn it black.
  BrightnessEffect().ApplyInPlace(p, 100, wrongMask);
  ContrastEffect().ApplyInPlace(p, 100, wrongMask);
  EXPECT_EQ(at(p), makePixel(10, 20, 30));
  // Depth 8 is refused as well. Desaturating would have made the pixel an even 20, so its
  // unchanged colours prove that nothing ran.
  auto eight = filled(1, 1, makePixel(10, 20, 30), 8);
  DesaturateEffect().ApplyInPlace(eight, nullptr);
  EXPECT_EQ(at(eight), makePixel(10, 20, 30));
  EXPECT_EQ(ConvolutionEffect().Sharpen(eight, nullptr), nullptr);
  EXPECT_EQ(ContrastStretchEffect().Apply(nullptr), nullptr);
  EXPECT_EQ(GrayscaleEffect().Apply(p, 0, wrongMask), nullptr);
  BrightnessEffect().ApplyInPlace(nullptr, 5, nullptr); // no crash
}

TEST(KitOperations, ContrastStretchSpreadsTheCommonRangeAndCopiesAFlatPicture) {
  // One range serves all three channels: the lowest value is 50 and the highest 150, so 60 becomes
  // 10 * 255 / 100 = 25.5, rounded to 26. Stretching each channel by itself would lose the tint,
  // as the first pixel would come out black.
  auto p = Picture::Create(3, 1);
  p->scanLine(0)[0] = makePixel(50, 60, 70);
  p->scanLine(0)[1] = makePixel(100, 100, 100);
  p->scanLine(0)[2] = makePixel(150, 140, 130);
  auto out = ContrastStretchEffect().Apply(p);
  EXPECT_EQ(at(out, 0), makePixel(0, 26, 51));
  EXPECT_EQ(at(out, 1), makePixel(128, 128, 128));
  EXPECT_EQ(at(out, 2), makePixel(255, 230, 204));
  EXPECT_EQ(at(p, 0), makePixel(50, 60, 70)) << "the source is left alone";
  // Lowest and highest are equal here, which leaves no range to divide by; the result must be a
  // plain copy.
  auto flat = filled(2, 2, makePixel(90, 90, 90));
  EXPECT_EQ(at(ContrastStretchEffect().Apply(flat), 1, 1), makePixel(90, 90, 90));
}

TEST(KitOperations, SharpenWeighsTheNeighboursAndTruncatesTowardZero) {
  auto p = filled(3, 3, makePixel(100, 100, 100));
  p->scanLine(1)[1] = makePixel(121, 100, 0);
  auto out = ConvolutionEffect().Sharpen(p, nullptr);
  // centre (16 * 121 - 12 * 100) / 4; a side neighbour (1600 - 242 - 1000) / 4 = 89.5
  EXPECT_EQ(red(at(out, 1, 1)), 184);
  EXPECT_EQ(red(at(out, 2, 1)), 89);
  // A corner neighbour weighs the middle pixel by 1 only: 379 / 4 = 94.75, and the integer
  // division here cuts it to 94 just as the effect does.
  EXPECT_EQ(red(at(out, 2, 2)), (1600 - 121 - 1100) / 4);
  EXPECT_EQ(blue(at(out, 1, 1)), 0) << "below 0 is clamped";
  EXPECT_EQ(green(at(out, 0, 0)), 100) << "edges repeat, so a flat border stays flat";
  // With the edges repeated, all nine samples are the same pixel, and the weights 16 - 12 = 4 over
  // the divisor 4 give it back unchanged.
  EXPECT_EQ(at(ConvolutionEffect().Sharpen(onePixel(7, 8, 9), nullptr)), makePixel(7, 8, 9));
}

// Every pixel of the convolution against a plain reading of it: edges
// repeated outwards, truncating division, the offset, the clamp, the mask mix.
TEST(KitOperations, ConvolutionMatchesItsDefinitionEverywhere) {
  struct Case {
    int w, h;
    std::array<int, 9> kernel;
    int divisor, offset;
    bool masked;
  };
  // At 1 x 1 and 2 x 3 every neighbourhood reaches over an edge. The kernel with divisor -3 has no
  // symmetry, so reading it mirrored or with rows and columns exchanged gives other pixels, and it
  // also tests truncation with a negative divisor.
  const Case cases[] = {
      {1, 1, {-1, -2, -1, -2, 16, -2, -1, -2, -1}, 4, 0, false},
      {2, 3, {-1, -2, -1, -2, 16, -2, -1, -2, -1}, 4, 0, false},
      {61, 17, {-1, -2, -1, -2, 16, -2, -1, -2, -1}, 4, 0, false},
      {61, 17, {-1, 0, -1, 0, 4, 0, -1, 0, -1}, 1, 127, false},
      {33, 9, {3, -5, 1, 7, -2, 0, -4, 6, 2}, -3, 9, false},
      {33, 9, {-1, -2, -1, -2, 16, -2, -1, -2, -1}, 4, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " / " +
                 std::to_string(c.divisor));
    auto source = Picture::Create(c.w, c.h, 32);
    auto mask = Picture::Create(c.w, c.h, 32);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // Each channel follows a pattern of its own, so channels mixed up in the convolution
        // cannot cancel out.
        source->scanLine(y)[x] =
            makePixel((x * 37 + y * 11) % 256, (x * x + y * 53) % 256, (x * y * 29 + 7) % 256);
        const int m = (x * 13 + y * 71) % 256;
        mask->scanLine(y)[x] = makePixel(m, m, m);
      }
    auto out = ImageKit::Convolve3x3(*source, c.kernel, c.divisor, c.offset,
                                     c.masked ? mask.get() : nullptr);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        int sum[3] = {0, 0, 0};
        for (int j = 0; j < 3; ++j)
          for (int i = 0; i < 3; ++i) {
            // Clamping the coordinates repeats the edge: at y = 0 the row above is -1, which
            // becomes row 0 again.
            const Pixel32 p = source->constScanLine(
                std::clamp(y + j - 1, 0, c.h - 1))[std::clamp(x + i - 1, 0, c.w - 1)];
            // The kernel is stored row by row, so index 4, at j = 1 and i = 1, is the pixel
            // itself.
            const int weight = c.kernel[std::size_t(j * 3 + i)];
            sum[0] += weight * red(p);
            sum[1] += weight * green(p);
            sum[2] += weight * blue(p);
          }
        // The order matters: divide, add the offset, then clamp. With divisor -3 and offset 9, a
        // sum of 10 gives -3 + 9 = 6, where rounding down would give 5. Clamping before the offset
        // would lose negative quotients that the offset brings back into range.
        Pixel32 expected = makePixel(clamp255(sum[0] / c.divisor + c.offset),
                                     clamp255(sum[1] / c.divisor + c.offset),
                                     clamp255(sum[2] / c.divisor + c.offset));
        // The mask mixes the finished, clamped result with the untouched source pixel, not with
        // the sums.
        if (c.masked)
          expected = maskMixPixel(expected, source->constScanLine(y)[x],
                                  maskValue(mask->constScanLine(y)[x]));
        ASSERT_EQ(out->constScanLine(y)[x], expected) << x << "," << y;
      }
  }
}

TEST(KitOperations, EmbossTurnsFlatAreasMidGrey) {
  auto p = filled(4, 4, makePixel(200, 30, 90));
  auto out = ConvolutionEffect().Emboss(p, nullptr);
  // The corner is read too, as a border not repeated outward would upset the balance of the
  // weights and show there.
  EXPECT_EQ(at(out, 0, 0), makePixel(127, 127, 127));
  EXPECT_EQ(at(out, 3, 2), makePixel(127, 127, 127));
  // Raising the middle pixel by 10 adds 40 to its own result, so the pixel itself has weight 4 in
  // the kernel.
  p->scanLine(1)[1] = makePixel(210, 30, 90);
  EXPECT_EQ(red(at(ConvolutionEffect().Emboss(p, nullptr), 1, 1)), 127 + 40);
}

// The HLS components are whole numbers 0..255, so a round trip may be a step off.
::testing::AssertionResult Near(Pixel32 a, Pixel32 b) {
  if (std::abs(red(a) - red(b)) <= 2 && std::abs(green(a) - green(b)) <= 2 &&
      std::abs(blue(a) - blue(b)) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << red(a) << "," << green(a) << "," << blue(a) << " vs "
                                       << red(b) << "," << green(b) << "," << blue(b);
}

TEST(KitOperations, HueSaturationFollowsTheHlsAdjustment) {
  // Each call makes a new pixel and a new effect, so the adjustments do not build up from one
  // check to the next.
  auto turn = [](int r, int g, int b, double hue, double sat, double light) {
    auto p = onePixel(r, g, b);
    HueSaturation(hue, sat, light).ApplyInPlace(p, nullptr);
    return at(p);
  };
  EXPECT_TRUE(Near(turn(255, 0, 0, 180, 0, 0), makePixel(0, 255, 255)));
  EXPECT_TRUE(Near(turn(255, 0, 0, 120, 0, 0), makePixel(0, 255, 0)));
  EXPECT_TRUE(Near(turn(255, 0, 0, -120, 0, 0), makePixel(0, 0, 255)));
  // Full desaturation must leave the three channels equal; which grey comes out is deliberately
  // left open by these two checks.
  const Pixel32 g = turn(200, 60, 30, 0, -100, 0);
  EXPECT_EQ(red(g), green(g));
  EXPECT_EQ(green(g), blue(g));
  // Even at its limit of 100 the lightness goes only half the way, so black ends at 127 and not at
  // white.
  EXPECT_EQ(turn(0, 0, 0, 0, 0, 100), makePixel(127, 127, 127)) << "half-way to white";
  EXPECT_EQ(turn(255, 255, 255, 0, 0, -100), makePixel(128, 128, 128)) << "half-way to black";
  EXPECT_TRUE(Near(turn(10, 200, 90, 0, 0, 0), makePixel(10, 200, 90)));
  EXPECT_EQ(turn(10, 200, 90, 0, 300, 0), turn(10, 200, 90, 0, 100, 0)) << "beyond 100 acts as 100";

  // Here the settings are made one range at a time on a default object, and Calculate is called
  // after the last of them and before the first use.
  HueSaturation h;
  h.Hue(7, 90);
  EXPECT_EQ(h.Hue(7), 0) << "channels past 6 are ignored";
  h.Hue(1, 120); // the red range only
  h.Calculate();
  // The blue pixel is the control: were the hue of the red range applied to all colours, it would
  // turn as well.
  auto reds = onePixel(255, 0, 0), blues = onePixel(0, 0, 255);
  h.ApplyInPlace(reds, nullptr);
  h.ApplyInPlace(blues, nullptr);
  EXPECT_TRUE(Near(at(reds), makePixel(0, 255, 0)));
  EXPECT_TRUE(Near(at(blues), makePixel(0, 0, 255)));
}

TEST(KitOperations, RotateSizesTheBoundingBoxAndRefusesOtherDepths) {
  RotateEffect r;
  int w = 0, h = 0;
  // The box is 1000 * (cos 10 + sin 10) = 984.8 + 173.6 = 1158.5 on each side, taken up to 1159.
  // Width and height come back through the last two arguments.
  r.CalculateDestinationSize(1000, 1000, 10, w, h);
  EXPECT_EQ(w, 1159);
  EXPECT_EQ(h, 1159);
  r.CalculateDestinationSize(300, 200, -90, w, h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 300);
  // 540 degrees is a full turn and a half, so the sides keep their places as at 180.
  r.CalculateDestinationSize(300, 200, 540, w, h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);

  for (double angle : {10.0, -33.0, 45.0}) {
    auto p = filled(60, 40, makePixel(50, 60, 70));
    auto out = r.Apply(p, angle, Color(255, 255, 255), 1);
    // The size calculated beforehand must equal that of the picture Apply makes, for negative
    // angles as well, so a caller may rely on it for layout.
    r.CalculateDestinationSize(60, 40, angle, w, h);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Width(), w) << angle;
    EXPECT_EQ(out->Height(), h) << angle;
    EXPECT_EQ(at(out, 0, 0), makePixel(255, 255, 255)) << "uncovered corner";
    EXPECT_EQ(at(out, w / 2, h / 2), makePixel(50, 60, 70));
  }
  auto p = filled(6, 4, makePixel(1, 2, 3));
  // This compares the references, not the pixels: after a full turn the caller holds the source,
  // and changing the result in place changes the source too.
  EXPECT_EQ(r.Apply(p, 360, Color(), 1), p) << "no turn gives the source itself";
  EXPECT_EQ(r.Apply(filled(6, 4, makePixel(1, 2, 3), 24), 10, Color(), 1), nullptr);
}

TEST(KitOperations, EnsurePictureCompatibleCopiesIntoDepth32) {
  EXPECT_EQ(EnsurePictureCompatible(nullptr), nullptr);
  auto p = filled(2, 1, makePixel(9, 8, 7), 24);
  p->Mask()->image().fill(makePixel(40, 40, 40));
  auto out = EnsurePictureCompatible(p);
  ASSERT_TRUE(out);
  EXPECT_NE(out, p);
  EXPECT_EQ(out->Depth(), 32);
  EXPECT_EQ(at(out, 1), makePixel(9, 8, 7));
  ASSERT_TRUE(out->HasMask());
  // The mask must be a copy of its own; with a shared one, painting on the mask of the converted
  // picture would alter the original's.
  EXPECT_NE(out->Mask(), p->Mask());
  EXPECT_EQ(at(out->Mask(), 0), makePixel(40, 40, 40));

  // Depth 1 turns into pure black and white. The averages, 130 and 125, lie on either side of the
  // middle, yet each pixel has a channel on the opposite side, so the choice has to be made for
  // the pixel as a whole and not per channel.
  auto bits = Picture::Create(2, 1, 1);
  bits->scanLine(0)[0] = makePixel(140, 130, 120);
  bits->scanLine(0)[1] = makePixel(120, 125, 130);
  auto bw = EnsurePictureCompatible(bits);
  EXPECT_EQ(at(bw, 0), makePixel(255, 255, 255));
  EXPECT_EQ(at(bw, 1), makePixel(0, 0, 0));
}

TEST(KitOperations, InPlaceOperationsWorkOnASharedPicture) {
  auto p = filled(64, 48, makePixel(10, 20, 30));
  QImage shared = p->image(); // the pixels are now shared and must detach once
  InvertEffect().ApplyInPlace(p, nullptr);
  EXPECT_EQ(at(p, 63, 47), makePixel(245, 235, 225));
  // A QImage copy shares its pixels until one side is written to. The holder of the copy must
  // still see the old colour, which fails if the effect writes without detaching first.
  EXPECT_EQ(shared.pixel(63, 47) | 0xFF000000u, makePixel(10, 20, 30));
}

} // namespace

TEST(KitOperations, ScalingIntoAWindowMatchesTheScaledPictureAndClips) {
  auto src = Picture::Create(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      src->scanLine(y)[x] = makePixel(x * 60, y * 200, 7);
  auto whole = ImageKit::BilinearScale(*src, 10, 6);
  auto target = filled(6, 4, makePixel(1, 2, 3));
  // The 10 x 6 result is placed at (-3, -1), so the 6 x 4 target shows its columns 3 to 8 and rows
  // 1 to 4. The pixels must equal those of the full scaling, so the sampling may not start anew at
  // the window's edge.
  ImageKit::BilinearScaleInto(*src, *target, -3, -1, 10, 6);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(at(target, x, y), at(whole, x + 3, y + 1)) << x << "," << y;
  auto away = filled(2, 2, makePixel(1, 2, 3));
  // Starting at column 5, the result lies wholly to the right of the two-pixel target.
  ImageKit::BilinearScaleInto(*src, *away, 5, 0, 10, 6);
  EXPECT_EQ(at(away, 1, 1), makePixel(1, 2, 3)) << "nothing falls inside";
}

TEST(KitOperations, FillPixelsSetsEveryRow) {
  auto p = Picture::Create(3, 70);
  ImageKit::FillPixels(*p, makePixel(1, 2, 3));
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 3; ++x)
      ASSERT_EQ(p->constScanLine(y)[x] | 0xFF000000u, makePixel(1, 2, 3)) << x << "," << y;
}

TEST(KitOperations, ThePixelDigestFollowsEveryColourByteButNotThePad) {
  auto p = Picture::Create(5, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 5; ++x)
      p->scanLine(y)[x] = makePixel(x * 40, y * 6, 90);
  const uint64_t base = ImageKit::PixelDigest(*p);
  EXPECT_EQ(ImageKit::PixelDigest(*p->Clone()), base);

  auto padded = p->Clone();
  // Flips the whole fourth byte of one pixel; two pictures that look alike must have the same
  // digest whatever that byte holds.
  padded->scanLine(7)[2] ^= 0xFF000000u;
  EXPECT_EQ(ImageKit::PixelDigest(*padded), base);
  // The lowest bit of each colour byte in turn, on a new clone each time, so every change is
  // measured against the same base.
  for (Pixel32 bit : {0x1u, 0x100u, 0x10000u}) {
    auto changed = p->Clone();
    changed->scanLine(33)[4] ^= bit;
    EXPECT_NE(ImageKit::PixelDigest(*changed), base) << bit;
  }
  auto swapped = p->Clone();
  // Rows 3 and 4 differ in green, 18 against 24. Exchanging pixels between them keeps the set of
  // values and changes only their places, which a digest that merely added up pixels would miss.
  std::swap(swapped->scanLine(3)[0], swapped->scanLine(4)[0]);
  std::swap(swapped->scanLine(3)[1], swapped->scanLine(4)[1]);
  EXPECT_NE(ImageKit::PixelDigest(*swapped), base);
  // Both have 200 pixels, so it is the shape that must set the digests apart.
  EXPECT_NE(ImageKit::PixelDigest(*Picture::Create(8, 25)),
            ImageKit::PixelDigest(*Picture::Create(25, 8)));
}

// Shrinks that box-average before the bilinear step, and growths, pinned by
// their pixels: whole and uneven factors, odd sizes.
TEST(KitOperations, PinnedPixelsOfScaling) {
  PictureRef grainy = Picture::Create(613, 411);
  // Seed, multiplier and the order of the loops fix every pixel. Changing any of them changes the
  // picture and makes all the digests below invalid.
  uint32_t seed = 21;
  for (int y = 0; y < 411; ++y)
    for (int x = 0; x < 613; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // Dropping the low 8 bits uses the better part of the generator, whose lowest bits repeat
      // after short periods.
      grainy->scanLine(y)[x] = 0xFF000000u | (seed >> 8);
    }
  // 411 / 137 is exactly 3, while 613 / 100 is uneven; 613 x 50 shrinks the height alone, and 900
  // x 700 grows both sides. A differing digest tells only that some pixel changed, not which one
  // or by how much.
  struct Case {
    int w, h;
    uint64_t digest;
  } cases[] = {{122, 82, 7958486520328075978ull},   {100, 137, 10546311465479680005ull},
               {306, 205, 16837801340257258316ull}, {1, 1, 14212697223504282933ull},
               {613, 50, 6834803027519395553ull},   {900, 700, 8167065683096752377ull}};
  for (const Case& c : cases)
    EXPECT_EQ(ImageKit::PixelDigest(*ImageKit::BilinearScale(*grainy, c.w, c.h)), c.digest)
        << c.w << "x" << c.h;
}
