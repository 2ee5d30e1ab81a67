/*
 * Checks the halftone module from its panel rows and saved settings down to the pixels it renders.
 * The rendering tests reset a module, set its fields and pass a small synthetic picture through
 * RunModule. Classic Dots draws into the picture it is given, so its tests read the photo
 * afterwards, while the four screens hand back a new picture. The last two tests share one table
 * of cases and one digest helper. Language, localized texts and thread count outlive a single
 * test, so a test that changes them puts them back.
 */
#include "effects/artistic_generators/EffectModuleHalftone.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeneratorTestSupport.h"
#include "platform/framework/Localization.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/KitPictures.h"

using namespace gentest;

TEST(EffectModuleHalftone, InitSetsIdentityAndRows) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  EXPECT_EQ(m->ID, "519F5BC7-B542-35BD-1B36-3A90C117241A");
  EXPECT_EQ(m->Name, "Halftone");
  // ControlValue counts rows in this order, so index 0 is the type and index 1 the width in the
  // checks below. The menu order gives effect its number in the same way, which makes Hatch Screen
  // 2.
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"Type", EffectModuleControl::kPopupMenu},
                                        {"Width", EffectModuleControl::kSlider},
                                        {"Strength", EffectModuleControl::kSlider}}));
  EXPECT_EQ(MenuTexts(*m, 0),
            (std::vector<std::string>{"Classic Dots", "Dot Screen", "Hatch Screen",
                                      "Circular Screen", "CMYK Screen"}));
  m->ResetSettings();
  EXPECT_EQ(m->effect, EffectModuleHalftone::kClassicDots);
  EXPECT_EQ(m->Width, 6);
  EXPECT_EQ(m->Strength, 100);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Classic Dots");
  EXPECT_EQ(m->ControlValue(1).IntegerValue(), 6);
}

TEST(EffectModuleHalftone, TypeIsStoredAsItsIndex) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  m->ControlValue(0, Variant(2));
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Hatch Screen");
  m->ControlValue(0, Variant(9)); // no such item: unchanged
  EXPECT_EQ(m->effect, 2);
  DictionaryRef saved = m->Settings();
  EXPECT_EQ(SavedKeys(*m), (std::vector<std::string>{"01", "02", "03"}));
  // The number is saved and not the menu text, because the text depends on the language in use
  // when the style was saved.
  EXPECT_EQ(saved->Value("01").Type(), Variant::TypeInteger);
  EXPECT_EQ(saved->Value("01").IntegerValue(), 2);

  // The index survives a change of language; so does an older style's English text.
  Localization::SetText("de", "EffectModuleHalftone.kEffectHatchScreen", "Schraffur");
  Localization::SetCurrentLanguage("de");
  auto other = effectModule::Make<EffectModuleHalftone>();
  other->Settings(saved);
  EXPECT_EQ(other->effect, 2);
  EXPECT_EQ(other->ControlValue(0).StringValue(), "Schraffur");
  // With German current, a stored text matches by its English or its localized name, so "Hatch
  // Screen" and "Schraffur" both give 2. A text that matches neither, or an index outside 0 to 4,
  // gives kNoType and not the default type.
  const struct {
    Variant stored;
    int32_t type;
  } cases[] = {
      {Variant("Hatch Screen"), 2},
      {Variant("Schraffur"), 2},
      {Variant("CMYK Screen"), 4},
      {Variant("Classic Dots"), 0},
      {Variant("Kreise"), EffectModuleHalftone::kNoType},
      {Variant(4), 4},
      {Variant(5), EffectModuleHalftone::kNoType},
      {Variant(-1), EffectModuleHalftone::kNoType},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EffectModuleHalftone::TypeFromStored(c.stored), c.type) << c.stored.StringValue();
  // Both settings are global to the test program. Left in German, later tests would read
  // "Schraffur" where they expect "Hatch Screen".
  Localization::SetCurrentLanguage("en");
  Localization::ClearTexts();

  auto empty = effectModule::Make<EffectModuleHalftone>();
  // Starting from 3 shows that the load itself writes the 0 below: a missing key sets the default
  // and does not leave the field as it was.
  empty->effect = 3;
  empty->Settings(Dictionary::Create());
  EXPECT_EQ(empty->effect, 0);
  EXPECT_EQ(empty->Width, 6);
  EXPECT_EQ(empty->Strength, 100);
}

TEST(EffectModuleHalftone, ClassicDotSizes) {
  // The figures fit a diameter of 1.5 cells times the darkness, cut to a whole number, and an
  // offset of half the space left over. For 128 that is 9 * 127 / 255 = 4.48, so 4, and (6 - 4) /
  // 2 = 1. Black gives 9, wider than the cell, so its offset is negative: -3 / 2 cuts to -1.
  const struct {
    int channel, diameter, offset;
  } cases[] = {{0, 9, -1}, {85, 6, 0}, {128, 4, 1}, {170, 3, 1}, {255, 0, 3}};
  for (const auto& c : cases) {
    int32_t d, o;
    EffectModuleHalftone::Dot(6, c.channel / 255.0, d, o);
    EXPECT_EQ(d, c.diameter) << c.channel;
    EXPECT_EQ(o, c.offset) << c.channel;
  }
}

TEST(EffectModuleHalftone, ScreensMakeANewPictureAndStrengthZeroGivesThePhoto) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  // Starts at 1 because type 0, Classic Dots, draws in place and would fail the check for a new
  // picture.
  for (int32_t type = 1; type < EffectModuleHalftone::kTypeCount; ++type) {
    m->effect = type;
    m->Strength = 100;
    auto photo = Flat(30, 20, makePixel(255, 255, 255));
    PictureRef out = RunModule(*m, photo);
    ASSERT_NE(out, photo) << type;
    EXPECT_EQ(out->Width(), 30);
    EXPECT_EQ(Count(out, makePixel(255, 255, 255)), 600) << type;
    m->Strength = 0;
    // Three different channel values, so that a result turned to grey or with channels swapped
    // would not pass as the same picture.
    auto grey = Flat(30, 20, makePixel(100, 110, 120));
    EXPECT_TRUE(SamePixels(*RunModule(*m, grey), *grey)) << type;
  }
}

TEST(EffectModuleHalftone, AnUnknownTypeLeavesThePhoto) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  auto d = Dictionary::Create();
  d->Value("01", "Punkte");
  m->Settings(d);
  EXPECT_EQ(m->effect, EffectModuleHalftone::kNoType);
  auto photo = Flat(12, 12, makePixel(10, 20, 30));
  // The same picture object must come back. As drawing in place would also satisfy that, the next
  // line looks at a pixel as well.
  EXPECT_EQ(RunModule(*m, photo), photo);
  EXPECT_EQ(At(photo, 5, 5), makePixel(10, 20, 30));
}

TEST(EffectModuleHalftone, ClassicDotsFollowTheDarkness) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  auto white = Flat(60, 60, makePixel(255, 255, 255));
  RunModule(*m, white);
  EXPECT_EQ(Count(white, makePixel(255, 255, 255)), 3600);
  // Black cells get dots of 1.5 cells that run into each other.
  auto black = Flat(60, 60, makePixel(0, 0, 0));
  RunModule(*m, black);
  // In cells of 6 these points fall at (3, 3), (0, 0) and (1, 5), so the middle, a corner and a
  // place near the edge must all be covered.
  for (auto [x, y] : {std::pair{3, 3}, {30, 30}, {55, 41}})
    EXPECT_LE(red(At(black, x, y)), 2) << x << "," << y;
  // A mid grey (value 128): dots of 4 at offset 1 in each 6-pixel cell, white between.
  auto grey = Flat(60, 60, makePixel(128, 128, 128));
  RunModule(*m, grey);
  // A dot of 4 at offset 1 covers pixels 1 to 4 of its cell. Both 3 and 9 (3 in the second cell)
  // lie inside it, and 0 lies outside.
  EXPECT_LE(red(At(grey, 3, 3)), 2);
  EXPECT_LE(red(At(grey, 9, 9)), 2);
  EXPECT_EQ(At(grey, 0, 0), makePixel(255, 255, 255));
}

TEST(EffectModuleHalftone, ClassicDotsOfStrengthZeroOrTooSmallAPictureChangeNothing) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  m->Strength = 0;
  auto grey = Flat(30, 30, makePixel(90, 90, 90));
  RunModule(*m, grey);
  EXPECT_EQ(Count(grey, makePixel(90, 90, 90)), 900);
  m->Strength = 100;
  // Five pixels are narrower than one cell of 6, so nothing is drawn although the height would
  // hold several cells.
  auto small = Flat(5, 40, makePixel(90, 90, 90));
  RunModule(*m, small);
  EXPECT_EQ(Count(small, makePixel(90, 90, 90)), 200);
}

namespace {

// Light and dark patches of every size, so that cells get dots from none to
// the largest, which run into their neighbours.
PictureRef Patches(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The product of sine and cosine stays within -1 and 1, so v stays within 0 and 1 and c
      // within 0 and 255. Green wraps round and blue runs against red, which gives the channels
      // different values in one cell.
      const double v = 0.5 + 0.5 * std::sin(x * 0.031 + std::cos(y * 0.017) * 3) *
                                 std::cos(y * 0.023 - x * 0.007);
      const int c = static_cast<int>(v * 255);
      p->scanLine(y)[x] = makePixel(c, (c * 3 + x) & 255, 255 - c);
    }
  return p;
}

struct DotsCase {
  const char* label;
  int w, h;
  // Multiplies the reset width of 6: a scale of 9.375 gives cells of 56.25, whose largest dot is
  // 84.375, cut to 84.
  double scale;
  int32_t strength;
  uint64_t hash;
};

// Cells of whole pixels, of fractions, of the full-size render (dots of 84
// pixels), and see-through dots.
const DotsCase kDotsCases[] = {
    {"cells of 6", 240, 300, 1, 100, 0xe5bd92684ad0d5b5ull},
    {"cells of 9.6", 320, 400, 1.6, 100, 0x3b8853afe292ca5ull},
    {"cells of 56.25", 700, 900, 9.375, 100, 0xf0a1965a0079247cull},
    {"strength 37", 300, 260, 2.5, 37, 0xc5c778f5733c8c23ull},
};

uint64_t DotsDigest(const DotsCase& c) {
  auto m = effectModule::Make<EffectModuleHalftone>();
  m->ResetSettings();
  m->Strength = c.strength;
  auto photo = Patches(c.w, c.h);
  RunModule(*m, photo, c.scale);
  // Reads the photo and not the picture RunModule returns, which works because the reset type,
  // Classic Dots, draws in place.
  return ImageKit::PixelDigest(*photo);
}

} // namespace

TEST(EffectModuleHalftone, ClassicDotsRenderPinnedPixels) {
  for (const DotsCase& c : kDotsCases) {
    const uint64_t digest = DotsDigest(c);
    // On a mismatch the message prints the new digest in the form the table uses.
    EXPECT_EQ(digest, c.hash) << c.label << std::hex << " 0x" << digest << "ull";
  }
}

// Drawn in bands of rows side by side, the dots that cross from one band into
// the next come out as they do drawn whole.
TEST(EffectModuleHalftone, ClassicDotsInBandsGiveThePixelsOfOneDrawnWhole) {
  const int threads = ParallelThreadCount();
  for (const DotsCase& c : kDotsCases) {
    uint64_t digests[2];
    for (int whole = 0; whole < 2; ++whole) {
      // The first pass uses 8 threads and the second one thread. The count is restored after the
      // loop, and EXPECT_EQ does not leave the test early, so a mismatch still reaches that line.
      SetParallelThreadCount(whole ? 1 : 8);
      digests[whole] = DotsDigest(c);
    }
    EXPECT_EQ(digests[0], digests[1]) << c.label;
  }
  SetParallelThreadCount(threads);
}
