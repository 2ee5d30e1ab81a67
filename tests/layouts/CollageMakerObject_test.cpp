/*
 * Checks a photo mosaic generator at three levels: the static grid and tile choice on hand-built
 * snapshots, the request cycle with its worker, and the drawing of a finished mosaic. A request
 * sets Width, Height and status 2 at once, the worker picks an image for each tile, and
 * CompletedRendering announces the filled Locations. Width and Height hold the highest column and
 * row, not counts, and tiles are listed column by column; tests that fill Locations by hand have
 * to keep to both.
 */
#include "layouts/builtin/CollageMakerObject.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <map>
#include <set>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/builtin/CollageCombinerLayout.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/System.h"

namespace {

using Snapshot = CollageMakerObject::Snapshot;

// A snapshot of k by l tiles whose work pixels are all one colour, over a pool of images.
Snapshot Uniform(int k, int l, const std::vector<Color>& images, QRgb work = qRgb(128, 64, 32)) {
  Snapshot s;
  s.columns = k;
  s.rows = l;
  // Each tile owns a block of 3 by 3 work pixels, matched against the nine samples of an image, so
  // 40 by 30 tiles need 120 by 90 pixels.
  s.work = QImage(3 * k, 3 * l, QImage::Format_RGB32);
  s.work.fill(work);
  for (const Color& c : images) {
    const std::vector<Color> nine(9, c);
    // The position in the pool is the image number that iGenerate returns, so the order of the
    // images given here matters to the expectations.
    s.pool.push_back(CombinerItemRef::ToHSV(nine.data()));
  }
  s.seed = 11;
  return s;
}

// Replaces the microsecond clock with one that moves on by step at every reading.
struct FakeClock {
  explicit FakeClock(double step) {
    // The callback holds this object's address, so a clock must stay where it was made. The step
    // is added before the value is returned: the first reading is step, not 0.
    System::SetMicrosecondsSourceForTesting([this, step] { return now += step; });
  }
  ~FakeClock() { System::SetMicrosecondsSourceForTesting(nullptr); }
  double now = 0;
};

// The stop flag for runs that are meant to finish; it stays false throughout.
const std::atomic<bool> kGoOn{false};

Dictionary Flats(int n) {
  Dictionary d;
  // Key 0 comes out black and key 1 is 0x030507. The largest set made here, 3000 pictures, keeps
  // the product below the int limit.
  for (int i = 0; i < n; ++i)
    d.Value(Variant(i), Variant(FlatRef(30, 30, static_cast<uint32_t>(i * 0x030507))));
  return d;
}

} // namespace

TEST(CollageMakerObject, TheLongerSideTakesTheTileCount) {
  struct Case {
    int w, h, count, columns, rows;
  } cases[] = {{400, 300, 40, 40, 30}, {300, 400, 40, 30, 40}, {200, 200, 7, 7, 7},
               {400, 10, 40, 40, 1},   {400, 5, 40, 40, 0},    {400, 300, 0, 0, 0}};
  for (const Case& c : cases) {
    // Starting from -1 shows up an output that Grid left unwritten, which a start of 0 would hide
    // in the cases that expect 0.
    int32_t k = -1, l = -1;
    // The shorter side takes its share of the count, rounded down: 40 * 300 / 400 = 30 rows, 40 *
    // 10 / 400 = 1, and 40 * 5 / 400 = 0.5 gives no row.
    CollageMakerObject::Grid(c.w, c.h, c.count, k, l);
    EXPECT_EQ(k, c.columns) << c.w << "x" << c.h;
    EXPECT_EQ(l, c.rows) << c.w << "x" << c.h;
  }
}

TEST(CollageMakerObject, WithAsManyImagesAsTilesEachRunOfTheReuseLimitIsDistinct) {
  // 1500 alike images for 40 by 30 tiles: R = 300. Every tile ties, ties go
  // to the later image, and the chosen image leaves the pool until 301 have
  // gone: the last 301 images take turns.
  const Snapshot s = Uniform(40, 30, std::vector<Color>(1500, Color(10, 200, 30)));
  const std::vector<int32_t> tiles = CollageMakerObject::iGenerate(s, kGoOn, nullptr);
  ASSERT_EQ(tiles.size(), 1200u);
  std::map<int32_t, int> uses;
  for (int32_t t : tiles)
    ++uses[t];
  EXPECT_EQ(uses.size(), 301u);
  // The map is sorted, so its first and last keys are the lowest and highest image used. 1199 to
  // 1499 is exactly 301 numbers, so with 301 keys there is no gap between them.
  EXPECT_EQ(uses.begin()->first, 1500 - 301);
  EXPECT_EQ(uses.rbegin()->first, 1499);
  // 1200 = 3 x 301 + 297: the 297 latest images were used four times.
  for (const auto& [image, n] : uses)
    EXPECT_EQ(n, image >= 1500 - 297 ? 4 : 3) << image;
}

TEST(CollageMakerObject, WithFewerImagesThanTilesTheBestMatchIsTakenEveryTime) {
  std::vector<Color> images;
  for (int i = 0; i < 20; ++i)
    images.push_back(Color(i * 12, 255 - i * 12, (i * 37) % 256));
  Snapshot s = Uniform(40, 30, images);
  // Each tile of the subject has the colour of image (column + row) mod 20.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y) {
      const Color& c = images[static_cast<size_t>((x + y) % 20)];
      // d runs through the block row by row: d = 5 is the pixel in column 2, row 1.
      for (int d = 0; d < 9; ++d)
        s.work.setPixel(3 * x + d % 3, 3 * y + d / 3, qRgb(c.Red, c.Green, c.Blue));
    }
  const std::vector<int32_t> tiles = CollageMakerObject::iGenerate(s, kGoOn, nullptr);
  ASSERT_EQ(tiles.size(), 1200u);
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y)
      ASSERT_EQ(tiles[static_cast<size_t>(x * 30 + y)], (x + y) % 20) << x << "," << y;
}

TEST(CollageMakerObject, TheSameSeedPlacesTheSameTiles) {
  // The pool has to outnumber the 1200 tiles. With fewer images the best match is taken every
  // time, and a subject of one colour would get the same image everywhere whatever the seed.
  std::vector<Color> images;
  for (int i = 0; i < 1300; ++i)
    images.push_back(Color(i % 256, (i * 7) % 256, (i * 13) % 256));
  Snapshot s = Uniform(40, 30, images);
  const auto a = CollageMakerObject::iGenerate(s, kGoOn, nullptr);
  const auto b = CollageMakerObject::iGenerate(s, kGoOn, nullptr);
  s.seed = 12;
  const auto c = CollageMakerObject::iGenerate(s, kGoOn, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(CollageMakerObject, ProgressComesAtMostOncePerSecond) {
  const Snapshot s = Uniform(10, 10, {Color(1, 2, 3), Color(4, 5, 6)});
  {
    // A hundred tiles at 10 microseconds a reading add up to about a millisecond, far below the
    // second that has to pass before a report. Each clock has a block of its own, so its
    // destructor removes it before the next one is installed.
    FakeClock clock(10); // the whole generation in a few milliseconds
    int reports = 0;
    CollageMakerObject::iGenerate(s, kGoOn, [&](int32_t) { ++reports; });
    EXPECT_EQ(reports, 0);
  }
  {
    FakeClock clock(600000); // each tile reads the clock once: a report every other tile
    std::vector<int32_t> percents;
    CollageMakerObject::iGenerate(s, kGoOn, [&](int32_t p) { percents.push_back(p); });
    // Two readings make 1.2 seconds, so 100 tiles give about 50 reports; the bounds leave room for
    // a few readings more or less.
    ASSERT_GE(percents.size(), 40u);
    EXPECT_LE(percents.size(), 60u);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
  }
  {
    // One reading already passes the second, so the single tile is reported, as 100 percent.
    FakeClock clock(2000000);
    std::vector<int32_t> percents;
    CollageMakerObject::iGenerate(Uniform(1, 1, {Color(1, 2, 3)}), kGoOn,
                                  [&](int32_t p) { percents.push_back(p); });
    EXPECT_EQ(percents, std::vector<int32_t>{100});
  }
}

TEST(CollageMakerObject, AStopRequestEndsTheGenerationWithoutAResult) {
  std::atomic<bool> stop{true};
  // An empty list is the sign of a stopped run; a finished one would hold 100 entries, and no
  // partial list is handed out.
  EXPECT_TRUE(CollageMakerObject::iGenerate(Uniform(10, 10, {Color()}), stop, nullptr).empty());
}

TEST(CollageMakerObject, AGenerationRunsOnItsWorkerAndReportsBack) {
  CollageMakerObject maker;
  QSignalSpy status(&maker, &CollageMakerObject::StatusChanged);
  QSignalSpy done(&maker, &CollageMakerObject::CompletedRendering);
  std::vector<int32_t> seen;
  QObject::connect(&maker, &CollageMakerObject::StatusChanged, &maker,
                   [&] { seen.push_back(maker.Status()); });
  auto subject = FlatRef(400, 300, 0x808080);
  Dictionary set = Flats(30);
  // Replaces the black picture under key 0. The subject's 400 by 300 pixels then set the grid of
  // 40 by 30, and it stays in the pool as a candidate for its own tiles.
  set.Value(Variant(0), Variant(subject));
  auto items = std::make_shared<Dictionary>(set);
  maker.PlumProcess(items, 40);
  EXPECT_EQ(maker.Status(), 2);
  EXPECT_EQ(maker.Width, 39);
  EXPECT_EQ(maker.Height, 29);
  // Requests while it runs are ignored.
  maker.PlumProcess(std::make_shared<Dictionary>(Flats(3)), 10);
  // The count is looked at first because wait only notices a signal that comes after it is called;
  // one already received would let it run into the timeout.
  ASSERT_TRUE(done.count() == 1 || done.wait(10000));
  // Exactly one start and one return to idle: the ignored request must not raise a status change
  // of its own.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(maker.Status(), 0);
  ASSERT_EQ(maker.Locations.size(), 1200u);
  std::set<CombinerItemRef*> used;
  for (const CombinerItemRefRef& r : maker.Locations) {
    ASSERT_TRUE(r);
    used.insert(r.get());
  }
  // The grey subject is matched best by itself, the one grey image of the set.
  EXPECT_EQ(used.size(), 1u);
  // Compares addresses: Locations refers to the very item of the set, not to a copy of it.
  EXPECT_EQ(*used.begin(), subject.get());
}

TEST(CollageMakerObject, AResetStopsTheWorkerAndForgetsEverything) {
  CollageMakerObject maker;
  QSignalSpy done(&maker, &CollageMakerObject::CompletedRendering);
  Dictionary set = Flats(3000);
  auto items = std::make_shared<Dictionary>(set);
  // Square pictures make this 250 by 250, or 62500 tiles over 3000 images, to give the worker a
  // long run for Reset to break off.
  maker.PlumProcess(items, 250);
  ASSERT_EQ(maker.Status(), 2);
  maker.Reset();
  // No event has been processed since Reset, so Reset itself has to bring the worker to its end
  // before it returns.
  EXPECT_FALSE(maker.IsRunning());
  EXPECT_EQ(maker.Status(), 0);
  EXPECT_TRUE(maker.Locations.empty());
  // Delivers whatever the worker may have queued before it ended. A late result must neither fill
  // Locations again nor raise CompletedRendering.
  QCoreApplication::processEvents();
  EXPECT_EQ(done.count(), 0);
  EXPECT_TRUE(maker.Locations.empty());
  RecordedPage page(100, 100);
  maker.Draw(page.g, nullptr, false);
  EXPECT_TRUE(page.calls.empty());
}

TEST(CollageMakerObject, RequestsThatMakeNoMosaicStillReturnToIdle) {
  struct Case {
    const char* what;
    int w, h, count;
    bool samples;
  } cases[] = {{"no tiles", 400, 300, 0, true},
               {"no row", 400, 5, 40, true},
               {"no image with samples", 400, 300, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollageMakerObject maker;
    QSignalSpy status(&maker, &CollageMakerObject::StatusChanged);
    QSignalSpy done(&maker, &CollageMakerObject::CompletedRendering);
    auto set = std::make_shared<Dictionary>();
    if (c.samples) {
      set->Value(Variant(0), Variant(FlatRef(c.w, c.h, 0x112233)));
    } else {
      // An item without a thumbnail yields no samples, which leaves the pool without a candidate.
      auto bare = std::make_shared<CombinerItemRef>();
      set->Value(Variant(0), Variant(bare));
    }
    maker.PlumProcess(set, c.count);
    QCoreApplication::processEvents();
    // Busy and back to idle. CompletedRendering stays silent, so a listener learns of the end of
    // such a request from the status alone.
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(maker.Status(), 0);
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(maker.Locations.empty());
  }
  // Empty sets are ignored altogether.
  CollageMakerObject idle;
  QSignalSpy status(&idle, &CollageMakerObject::StatusChanged);
  idle.PlumProcess(std::make_shared<Dictionary>(), 40);
  idle.PlumProcess(nullptr, 40);
  EXPECT_EQ(status.count(), 0);
}

TEST(CollageMakerObject, TheSubjectIsKeyZeroOrTheFirstKeyAndTheCountIsCapped) {
  CollageMakerObject maker;
  QSignalSpy done(&maker, &CollageMakerObject::CompletedRendering);
  auto set = std::make_shared<Dictionary>();
  // Key 5 goes in first and therefore counts as the first key, although 3 is smaller. Its 100 by
  // 50 pixels give 10 by 5 tiles; the picture under key 3 would give 5 by 10.
  set->Value(Variant(5), Variant(FlatRef(100, 50, 0xFF0000)));
  set->Value(Variant(3), Variant(FlatRef(50, 100, 0x00FF00)));
  maker.PlumProcess(set, 10);
  EXPECT_EQ(maker.Width, 9); // the wide picture under the first key
  EXPECT_EQ(maker.Height, 4);
  // The first run has to finish before the next request, which would otherwise be ignored.
  ASSERT_TRUE(done.count() == 1 || done.wait(10000));
  set->Value(Variant(0), Variant(FlatRef(100, 100, 0x0000FF)));
  maker.PlumProcess(set, 1000);
  EXPECT_EQ(maker.Width, CollageMakerObject::kMostTiles - 1);
  EXPECT_EQ(maker.Height, CollageMakerObject::kMostTiles - 1);
  ASSERT_TRUE(done.count() == 2 || done.wait(20000));
}

TEST(CollageMakerObject, TheMosaicIsDrawnCentredInTilesThatKeepTheirShare) {
  struct Case {
    int w, h;
    double x, y, right, bottom;
    // The tile's width and height at each column (row) until a pattern shows.
    std::vector<double> widths;
  } cases[] = {
      {800, 800, 0, 100, 800, 700, {20, 20, 20}},
      {1000, 600, 100, 0, 900, 600, {20, 20, 20}},
      // 23 1/3 pixels a tile: 23, 23, 24, ...; the mosaic is 933 by 700.
      {1000, 700, 33, 0, 966, 700, {23, 23, 24, 23, 23, 24}},
  };
  for (const Case& c : cases) {
    // Packs both sizes into one number for the failure message: 10000600 is 1000 by 600.
    SCOPED_TRACE(c.w * 10000 + c.h);
    CollageMakerObject maker;
    maker.Width = 39;
    maker.Height = 29;
    auto tile = FlatRef(64, 48, 0x00FF00);
    // Stands in for a finished run: (39 + 1) * (29 + 1) = 1200 entries.
    maker.Locations.assign(1200, tile);
    RecordedPage page(c.w, c.h);
    maker.Draw(page.g, nullptr, false);
    const auto drawn = page.named("DrawPicture");
    ASSERT_EQ(drawn.size(), 1200u);
    // Column by column, top to bottom within a column, each tile against the last.
    double x = c.x;
    // Edges come from the whole part of the running total, not from adding a rounded width: 23
    // 1/3, 46 2/3 and 70 give 23, 46 and 70, hence widths of 23, 23 and 24. A width fixed at 23
    // would end the mosaic 13 pixels short.
    for (size_t column = 0; column < c.widths.size(); ++column) {
      // Entry column * 30 is the top tile of that column. Arguments 0 and 1 are the target's left
      // and top, 8 and 9 its width and height.
      const GraphicsCall& top = drawn[column * 30];
      EXPECT_EQ(top.args[0], x) << column;
      EXPECT_EQ(top.args[1], c.y);
      EXPECT_EQ(top.args[8], c.widths[column]) << column;
      EXPECT_EQ(top.args[9], c.widths[0]) << "the first row is as high as the first column wide";
      x += c.widths[column];
    }
    const GraphicsCall& last = drawn.back();
    EXPECT_EQ(last.args[0] + last.args[8], c.right) << "the last column ends the mosaic";
    EXPECT_EQ(last.args[1] + last.args[9], c.bottom);
    EXPECT_TRUE(drawn[0].UseOldRenderer);
    EXPECT_EQ(page.at(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1), 0x00FF00u);
  }
  // A one-row mosaic is drawn; a page smaller than the grid draws nothing visible.
  CollageMakerObject row;
  row.Width = 9;
  row.Height = 0;
  row.Locations.assign(10, FlatRef(10, 10, 0xFF0000));
  RecordedPage wide(100, 50);
  row.Draw(wide.g, nullptr, true);
  EXPECT_EQ(wide.named("DrawPicture").size(), 10u);
  // Ten tiles of 10 pixels form a strip centred from y = 20 to 30, so this point lies in the last
  // tile.
  EXPECT_EQ(wide.at(95, 25), 0xFF0000u);
  // The last argument of Draw decides this flag: false sets it on the calls, true leaves it off.
  EXPECT_FALSE(wide.named("DrawPicture")[0].UseOldRenderer);
  // Ten columns on five pixels leave half a pixel a tile, too little for the row to have any
  // height.
  RecordedPage tiny(5, 5);
  row.Draw(tiny.g, nullptr, false);
  EXPECT_EQ(tiny.at(2, 2), 0xFFFFFFu);
}

TEST(CollageMakerObject, TheOverlayLaysTheSubjectOverAtAThird) {
  CollageMakerObject maker;
  maker.Width = 1;
  maker.Height = 1;
  maker.Locations.assign(4, FlatRef(10, 10, 0x000000));
  maker.OverlayOriginal = true;
  RecordedPage page(100, 100);
  maker.Draw(page.g, Flat(50, 50, 0xFFFFFF), false);
  const uint32_t c = page.at(50, 50);
  // A third of white over black is 255 / 3 = 85; the tolerance takes up rounding in the blend.
  EXPECT_NEAR(static_cast<int>(c & 0xFF), 85, 3);
}

TEST(CollageCombinerLayout, ThePageIsTheGeneratorsMosaic) {
  CollageMakerObject maker;
  maker.Width = 0;
  maker.Height = 0;
  // Zero as the highest column and row still means one tile, so one entry is needed.
  maker.Locations.assign(1, FlatRef(10, 10, 0x0000FF));
  CollageCombinerLayout l;
  EXPECT_EQ(l.Name, "Photo Mosaic");
  // The layout is given a plain address, so the generator is declared before it and outlives it.
  l.myRenderer = &maker;
  RecordedPage page(60, 40);
  CombinerRenderingOptions o;
  o.isPrinting = true;
  l.Apply(page.g, Dictionary(), o);
  EXPECT_EQ(page.at(30, 20), 0x0000FFu);
  // The square tile is 40 pixels wide on a page of 60, which leaves 10 white pixels on either
  // side.
  EXPECT_EQ(page.at(5, 20), 0xFFFFFFu);
}
