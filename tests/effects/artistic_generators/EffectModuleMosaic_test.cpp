/*
 * Checks the mosaic module in three layers: the panel and saved settings, the pure geometry of
 * TileGrid and DiamondFacets, and the rendered pixels. The module draws into the photo it is
 * given, so the rendering tests inspect that picture after RunModule. Plain supplies a module
 * without shadow or varied placement for tests that look at single pixels, while RenderedDigest
 * sets the whole look and reduces a render to one number. Digests can be compared only if the
 * random source is seeded before each render and the letters use the fixture font. The thread
 * count is shared state that the last test restores.
 */
#include "effects/artistic_generators/EffectModuleMosaic.h"

#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/RandomSource.h"
#include "platform/imagekit/KitPictures.h"

using namespace gentest;

TEST(EffectModuleMosaic, RowsAndTheCheckedShape) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  EXPECT_EQ(m->ID, "7FFFFFFF-0A01-FC1E-5CF8-D5EBC600183D");
  EXPECT_EQ(m->Name, "Mosaic");
  // ControlValue addresses the rows by this order, 0 for the shape up to 6 for the shadow, so
  // moving a row changes the meaning of the indexes used below.
  EXPECT_EQ(Rows(*m), (std::vector<Row>{{"Shape:", EffectModuleControl::kPopupMenu},
                                        {"Tiles:", EffectModuleControl::kSlider},
                                        {"Use Back Color", EffectModuleControl::kCheckBox},
                                        {"Back Color:", EffectModuleControl::kColorWell},
                                        {"Opacity:", EffectModuleControl::kSlider},
                                        {"Vary:", EffectModuleControl::kSlider},
                                        {"Drop Shadow", EffectModuleControl::kCheckBox}}));
  EXPECT_EQ(MenuTexts(*m, 0), (std::vector<std::string>{"Random", "Square", "Rounded Square",
                                                        "Oval", "ASCII Text", "Diamonds"}));
  EXPECT_EQ(CheckedItem(*m, 0), 0); // shapes is 0 until the reset
  m->ResetSettings();
  EXPECT_EQ(CheckedItem(*m, 0), 1);
  m->ControlValue(0, Variant(5));
  EXPECT_EQ(m->shapes, 5);
  EXPECT_EQ(CheckedItem(*m, 0), 5);
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Diamonds");
}

TEST(EffectModuleMosaic, ResetShowsOnThePanel) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  EXPECT_EQ(m->ControlValue(0).StringValue(), "Square");
  // The slider and the tile count are related by tiles = 10 + 2 * slider, so the reset count of 60
  // shows as 25.
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 25);
  EXPECT_TRUE(m->ControlValue(2).BooleanValue());
  EXPECT_EQ(m->ControlValue(3).ColorValue(), Color(0xFF, 0xDF, 0xA6));
  EXPECT_DOUBLE_EQ(m->ControlValue(4).DoubleValue(), 100);
  EXPECT_DOUBLE_EQ(m->ControlValue(5).DoubleValue(), 25);
  EXPECT_TRUE(m->ControlValue(6).BooleanValue());
  EXPECT_FLOAT_EQ(m->BackColor->Alpha, 1);
  // One past the last of the seven rows: the answer is a null value.
  EXPECT_TRUE(m->ControlValue(7).IsNull());
}

TEST(EffectModuleMosaic, LoadDefaultsDifferFromTheReset) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  EXPECT_EQ(m->TileCount, 60);
  // Loading an empty dictionary does not act like a reset. The missing tile count becomes 66,
  // which the slider shows as (66 - 10) / 2 = 28, while the shape, shadow, placement and colour
  // come out as after a reset.
  m->Settings(Dictionary::Create());
  EXPECT_EQ(m->TileCount, 66);
  EXPECT_DOUBLE_EQ(m->ControlValue(1).DoubleValue(), 28);
  EXPECT_EQ(m->shapes, 1);
  EXPECT_TRUE(m->DropShadow);
  EXPECT_FLOAT_EQ(m->varyPlacement, 0.25f);
  EXPECT_EQ(m->BackColor->ColorValue(), Color(0xFF, 0xDF, 0xA6));
}

TEST(EffectModuleMosaic, SettingsRoundTripKeepsTheColourAndTakesTheAlphaFromTheOpacity) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  m->ControlValue(3, Variant(Color(10, 20, 30)));
  m->ControlValue(4, Variant(40));
  // An odd count, set directly, lies between two whole slider steps and must survive the save: (33
  // - 10) / 2 = 11.5.
  m->TileCount = 33;
  EXPECT_EQ(SavedKeys(*m),
            (std::vector<std::string>{"TileCount", "BackColor", "Background", "DropShadow",
                                      "shapes", "Transparency", "varyPlacement"}));
  DictionaryRef saved = m->Settings();
  EXPECT_EQ(saved->Value("BackColor").Type(), Variant::TypeColor);
  EXPECT_EQ(saved->Value("Transparency").Type(), Variant::TypeSingle);
  auto other = effectModule::Make<EffectModuleMosaic>();
  other->ResetSettings();
  other->Settings(saved);
  EXPECT_EQ(other->BackColor->ColorValue(), Color(10, 20, 30));
  // The alpha of the loaded colour follows the saved opacity of 0.4, although the colour was given
  // to the panel as plain 10, 20, 30. A load must therefore apply Transparency to BackColor as
  // well as to its own field.
  EXPECT_FLOAT_EQ(other->BackColor->Alpha, 0.4f);
  EXPECT_FLOAT_EQ(other->Transparency, 0.4f);
  EXPECT_DOUBLE_EQ(other->ControlValue(1).DoubleValue(), 11.5);
}

TEST(EffectModuleMosaic, ColourObjectsAreKeptWithTheirOpacity) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  auto chosen = RGBAColor::Create(Color(1, 2, 3));
  chosen->Alpha = 0.3f;
  // Setting a colour object does two things: the module holds on to that object, and its alpha of
  // 0.3 becomes the opacity. As the test still shares the object, reading chosen afterwards shows
  // whether the slider wrote to it.
  m->ControlValue(3, Variant(chosen));
  EXPECT_EQ(m->BackColor, chosen);
  EXPECT_FLOAT_EQ(m->Transparency, 0.3f);
  // The opacity slider afterwards leaves the colour's alpha.
  m->ControlValue(4, Variant(90));
  EXPECT_FLOAT_EQ(chosen->Alpha, 0.3f);
  EXPECT_FLOAT_EQ(m->Transparency, 0.9f);
  // The two ends of the slider give the range of tile counts, 10 and 10 + 2 * 100 = 210.
  m->ControlValue(1, Variant(0));
  EXPECT_EQ(m->TileCount, 10);
  m->ControlValue(1, Variant(100));
  EXPECT_EQ(m->TileCount, 210);
}

TEST(EffectModuleMosaic, TileCountsFromTheRatio) {
  // The counts fit tiles * side / mean side, cut to a whole number. For 66 tiles on 640 x 480 the
  // mean is 560, so 66 * 640 / 560 = 75.4 gives 75 columns and 66 * 480 / 560 = 56.6 gives 56
  // rows. Tile sizes divide by one less than the count, as 75 columns have 74 steps between them.
  const struct {
    int32_t tiles, w, h, columns, rows;
    double tileWidth, tileHeight;
    int32_t radius, jitter, shadow;
  } cases[] = {
      {66, 640, 480, 75, 56, 640 / 74.0, 480 / 55.0, 2, 16, 1},
      {60, 1000, 1000, 60, 60, 1000 / 59.0, 1000 / 59.0, 5, 25, 3},
  };
  for (const auto& c : cases) {
    const auto g = EffectModuleMosaic::TileGrid(c.tiles, 0.25f, c.w, c.h);
    // Stops here on a grid that can't be drawn, before its sizes are compared.
    ASSERT_TRUE(g.Drawable());
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_DOUBLE_EQ(g.tileWidth, c.tileWidth);
    EXPECT_DOUBLE_EQ(g.tileHeight, c.tileHeight);
    EXPECT_EQ(g.cornerRadius, c.radius);
    EXPECT_EQ(g.jitter, c.jitter);
    EXPECT_EQ(g.shadowDistance, c.shadow);
  }
}

TEST(EffectModuleMosaic, FewerThanTwoTilesInADirectionDrawNothing) {
  // On 2000 x 10 the mean side is 1005, so 60 * 10 / 1005 is below 1 and leaves no rows. A single
  // row would not do either, since the tile height divides by rows minus one.
  EXPECT_FALSE(EffectModuleMosaic::TileGrid(60, 0, 2000, 10).Drawable());
  EXPECT_FALSE(EffectModuleMosaic::TileGrid(0, 0, 640, 480).Drawable());
  EXPECT_FALSE(EffectModuleMosaic::TileGrid(-4, 0, 640, 480).Drawable());
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  auto strip = Flat(2000, 10, makePixel(1, 2, 3));
  RunModule(*m, strip);
  // The back colour is on after a reset, yet all 20000 pixels stay as they were: without a
  // drawable grid the module does not even paint the background.
  EXPECT_EQ(Count(strip, makePixel(1, 2, 3)), 20000);
}

TEST(EffectModuleMosaic, DiamondFacets) {
  // A mid colour is its own base; the facets fan around the centre.
  const auto f = EffectModuleMosaic::DiamondFacets(10, 20, 14, 7, Color(100, 50, 50));
  // The checks below index up to 7, so a wrong count has to end the test here.
  ASSERT_EQ(f.size(), 8u);
  // ix = 4, iy = 2, centre (17, 23).
  EXPECT_EQ((std::array<int32_t, 6>{f[0].x1, f[0].y1, f[0].x2, f[0].y2, f[0].cx, f[0].cy}),
            (std::array<int32_t, 6>{14, 20, 20, 20, 17, 23}));
  EXPECT_EQ((std::array<int32_t, 4>{f[7].x1, f[7].y1, f[7].x2, f[7].y2}),
            (std::array<int32_t, 4>{14, 27, 20, 27}));
  EXPECT_EQ((std::array<int32_t, 4>{f[4].x1, f[4].y1, f[4].x2, f[4].y2}),
            (std::array<int32_t, 4>{24, 22, 24, 25}));
  EXPECT_EQ(f[3].colour, Color(100, 50, 50));
  EXPECT_EQ(f[1].colour, f[2].colour);
  EXPECT_EQ(f[5].colour, f[6].colour);
  // The shading runs from top to bottom: the top facet is lighter than the pair 1 and 2, and the
  // bottom one darker than the pair 5 and 6. Facet 3 carries the base colour unchanged.
  EXPECT_GT(f[0].colour.Value(), f[1].colour.Value());
  EXPECT_LT(f[7].colour.Value(), f[5].colour.Value());

  // A colour at full value is darkened first, black lifted to 0.1.
  const auto red = EffectModuleMosaic::DiamondFacets(0, 0, 7, 7, Color(255, 0, 0));
  EXPECT_NEAR(red[3].colour.Value(), 0.66, 0.01);
  EXPECT_NEAR(red[3].colour.Saturation(), 0.66, 0.01);
  const auto black = EffectModuleMosaic::DiamondFacets(0, 0, 7, 7, Color(0, 0, 0));
  EXPECT_NEAR(black[3].colour.Value(), 0.1, 0.01);
}

namespace {
// A module whose tiles sit exactly on the grid, without shadows, so that single pixels can be
// predicted. The back colour and full opacity stay on from the reset; a test that wants the photo
// to show between the tiles turns Background off itself.
std::shared_ptr<EffectModuleMosaic> Plain(int32_t shape) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  m->ResetSettings();
  m->shapes = shape;
  m->varyPlacement = 0;
  m->DropShadow = false;
  m->TileCount = 20;
  return m;
}
} // namespace

TEST(EffectModuleMosaic, SquareTilesTakeTheirSampleColours) {
  auto m = Plain(EffectModuleMosaic::kSquare);
  m->Background = false;
  auto photo = Halves(100, 100, makePixel(200, 0, 0), makePixel(0, 0, 200));
  RunModule(*m, photo);
  // With 20 columns the tiles are about 5 pixels apart, so 12 and 88 lie many tiles apart and each
  // shows the colour of its own side.
  EXPECT_EQ(At(photo, 12, 50), makePixel(200, 0, 0));
  EXPECT_EQ(At(photo, 88, 50), makePixel(0, 0, 200));
  // Two renders without Vary or Random are identical.
  auto again = Halves(100, 100, makePixel(200, 0, 0), makePixel(0, 0, 200));
  RunModule(*m, again);
  EXPECT_TRUE(SamePixels(*photo, *again));
}

TEST(EffectModuleMosaic, AnUnknownShapeDrawsOnlyTheBackColour) {
  // Shape 6 is one past the last menu item. Setting the field directly passes by the menu, and the
  // render must then leave out the tiles but still honour Background.
  auto m = Plain(6);
  auto photo = Flat(100, 100, makePixel(0, 90, 0));
  RunModule(*m, photo);
  EXPECT_EQ(At(photo, 50, 50), makePixel(0xFF, 0xDF, 0xA6));
  m->Background = false;
  auto untouched = Flat(100, 100, makePixel(0, 90, 0));
  RunModule(*m, untouched);
  EXPECT_EQ(Count(untouched, makePixel(0, 90, 0)), 10000);
}

TEST(EffectModuleMosaic, LettersStandAboveTheirPoints) {
  // Which pixels a letter covers depends on the font, so the test stops if the fixture font can't
  // be used.
  ASSERT_TRUE(UseFixtureFont());
  auto m = Plain(EffectModuleMosaic::kLetter);
  m->Background = true;
  // Ten rows on 200 pixels are 200 / 9 = 22.2 apart. The band of 22 rows read below therefore ends
  // just above the points of the second row, whose letters reach up into it.
  m->TileCount = 10;
  auto photo = Flat(200, 200, makePixel(0, 0, 0));
  RunModule(*m, photo);
  // Dark glyphs on the back colour, the top band too, from the letters of the second row.
  int dark = 0;
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 200; ++x)
      dark += red(At(photo, x, y)) < 100;
  EXPECT_GT(dark, 100);
  EXPECT_GT(Count(photo, makePixel(0xFF, 0xDF, 0xA6)), 10000);
}

TEST(EffectModuleMosaic, DiamondsAndShadowsDrawOnTheBackColour) {
  auto m = Plain(EffectModuleMosaic::kDiamond);
  m->DropShadow = true;
  auto photo = Flat(100, 100, makePixel(40, 120, 200));
  RunModule(*m, photo);
  // The centre of a tile is a facet, its corner is the back colour or a shadow.
  EXPECT_NE(At(photo, 50, 50), makePixel(40, 120, 200));
  EXPECT_NE(At(photo, 50, 50), makePixel(0xFF, 0xDF, 0xA6));
}

namespace {

// A photo-like fixture: colour ramps with a white, a pure red and a black
// block, so that the diamonds meet values of exactly 1 and 0.
PictureRef MosaicPhoto(int w, int h) {
  auto p = Picture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Blue climbs by 7 a pixel and wraps at 256, so tiles close together still take clearly
      // different colours, while red and green change slowly.
      Pixel32 px = makePixel(x * 255 / w, y * 255 / h, ((x + y) * 7) % 256);
      if (x < w / 5 && y < h / 4)
        px = makePixel(255, 255, 255);
      else if (x > w - w / 5 && y < h / 4)
        px = makePixel(255, 0, 0);
      else if (x < w / 5 && y > h - h / 4)
        px = makePixel(0, 0, 0);
      p->scanLine(y)[x] = px;
    }
  return p;
}

// A render of the photo fixture with the settings, random draws from seed.
uint64_t RenderedDigest(int w, int h, int32_t shape, int32_t tiles, bool background, bool shadow,
                        float opacity, float vary, uint32_t seed) {
  auto m = effectModule::Make<EffectModuleMosaic>();
  // The reset comes first because it would overwrite the fields set below. It also supplies the
  // back colour, which is not a parameter here.
  m->ResetSettings();
  m->shapes = shape;
  m->TileCount = tiles;
  m->Background = background;
  m->DropShadow = shadow;
  m->Transparency = opacity;
  m->varyPlacement = vary;
  // Seeded right before the render, so that each call with the same seed starts from the same
  // draws, whatever earlier tests or cases took from the shared source.
  SharedRandom().Seed(seed);
  auto photo = MosaicPhoto(w, h);
  RunModule(*m, photo);
  return ImageKit::PixelDigest(*photo);
}

} // namespace

// The rendered pixels of every kind of setting, pinned: the shapes with and
// without shadows (none, the exact small blur, both parities of the wide one),
// back colour, opacity, placement and the ends of the Tiles slider. Random
// draws come from a fixed seed.
TEST(EffectModuleMosaic, RendersPinnedPixelsAtEverySettingKind) {
  ASSERT_TRUE(UseFixtureFont());
  // Tiles, picture size and shape together decide the size of a tile and its shadow, so a changed
  // size or count needs a new hash even if the drawing code stays the same.
  const struct Case {
    const char* label;
    int w, h;
    int32_t shape, tiles;
    bool background, shadow;
    float opacity, vary;
    uint64_t hash;
  } cases[] = {
      {"random, reset look", 150, 100, EffectModuleMosaic::kRandom, 60, true, true, 1, 0.25f,
       0x3e088e08a6d07477ull},
      {"squares alone", 150, 100, EffectModuleMosaic::kSquare, 33, false, false, 1, 0,
       0xf67ff872504db472ull},
      {"squares, small shadow", 150, 100, EffectModuleMosaic::kSquare, 22, true, true, 1, 0,
       0x9f440ff278189c4full},
      {"rounded, half opaque", 150, 100, EffectModuleMosaic::kRoundedSquare, 14, true, true, 0.6f,
       0, 0xfddcc717f177ca24ull},
      {"ovals on the back colour", 150, 100, EffectModuleMosaic::kOval, 33, true, false, 1, 0,
       0x53ee4f52eaa08559ull},
      {"ovals shadowed, no back colour", 150, 100, EffectModuleMosaic::kOval, 14, false, true, 1,
       0.5f, 0x20eb2e200539607dull},
      {"letters shadowed", 150, 100, EffectModuleMosaic::kLetter, 22, true, true, 1, 0,
       0xdfe755bb8d8ff7b5ull},
      {"letters alone", 150, 100, EffectModuleMosaic::kLetter, 33, false, false, 0.8f, 0.25f,
       0xc24cbbbd74180c88ull},
      {"diamonds, most tiles", 600, 400, EffectModuleMosaic::kDiamond, 210, true, true, 1, 0,
       0x07dd7e960ac0a31bull},
      {"diamonds unshadowed", 150, 100, EffectModuleMosaic::kDiamond, 33, true, false, 0.5f, 0,
       0xc257704063913f81ull},
      {"diamonds, fewest tiles, most vary", 150, 100, EffectModuleMosaic::kDiamond, 10, true, true,
       1, 1, 0xc110d4f5c0b68470ull},
      {"diamonds, even wide shadow", 200, 150, EffectModuleMosaic::kDiamond, 10, true, true, 1,
       0.25f, 0x980508ca0f13a313ull},
      {"squares, odd wide shadow", 400, 300, EffectModuleMosaic::kSquare, 10, true, true, 1, 0,
       0x9228b4c32c0600d6ull},
      {"random, most tiles", 460, 350, EffectModuleMosaic::kRandom, 210, true, true, 1, 0.25f,
       0xbf02de9f8a6d6c2eull},
      {"unknown shape", 150, 100, 6, 33, true, true, 1, 0, 0x5856257e95ed1d68ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const uint64_t digest =
        RenderedDigest(c.w, c.h, c.shape, c.tiles, c.background, c.shadow, c.opacity, c.vary, 7);
    // The new digest is printed as a literal for the table. EXPECT_EQ lets the remaining cases
    // run, so one run shows every hash that changed.
    EXPECT_EQ(digest, c.hash) << std::hex << "0x" << digest << "ull";
  }
}

// Drawn in bands of rows side by side, a render has the pixels of one drawn
// whole: tiles, their shadows and letters that cross from one band into the
// next come out the same.
TEST(EffectModuleMosaic, BandsDrawnSideBySideGiveThePixelsOfOneDrawnWhole) {
  ASSERT_TRUE(UseFixtureFont());
  const struct Case {
    const char* label;
    int w, h;
    int32_t shape, tiles;
    bool shadow;
    float vary;
  } cases[] = {
      {"letters shadowed", 300, 600, EffectModuleMosaic::kLetter, 33, true, 0.25f},
      {"letters", 400, 600, EffectModuleMosaic::kLetter, 20, false, 0},
      {"diamonds shadowed", 300, 700, EffectModuleMosaic::kDiamond, 40, true, 1},
      {"random shadowed", 500, 400, EffectModuleMosaic::kRandom, 90, true, 0.5f},
      {"ovals", 200, 500, EffectModuleMosaic::kOval, 60, false, 0.25f},
  };
  const int threads = ParallelThreadCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    uint64_t digests[2];
    // Both passes use seed 11, so random shapes and placement agree only if the draws do not
    // depend on how the rows are divided among threads. Pass 0 runs with 8 threads, pass 1 with
    // one.
    for (int whole = 0; whole < 2; ++whole) {
      SetParallelThreadCount(whole ? 1 : 8);
      digests[whole] = RenderedDigest(c.w, c.h, c.shape, c.tiles, true, c.shadow, 1, c.vary, 11);
    }
    EXPECT_EQ(digests[0], digests[1]);
  }
  // Reached even after a mismatch, as the loop uses EXPECT_EQ only. The font check that can end
  // the test stands before the count is changed.
  SetParallelThreadCount(threads);
}
