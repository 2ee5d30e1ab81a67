/*
 * Checks how a border is drawn on a photo, either by sampling single pixels after Apply or by
 * listing the steps that DrawPiecedFrame reports. Photo and the quadrant frames use flat colours,
 * so one pixel tells which part of which picture landed there and whether it was turned or
 * mirrored. Apply changes the photo in place, so a fresh photo is made for each call. Steps keeps
 * the steps of a pieced frame in drawing order, which matters because later pieces lie over
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "borders/BorderModuleItem.h"
#include "tests/borders/BordersTestSupport.h"

namespace {

constexpr Pixel32 kPhotoTop = 0xFFFF8000;
constexpr Pixel32 kPhotoBottom = 0xFF8000FF;
constexpr Pixel32 kPhotoEdge = 0xFF00FFFF;
const Color kBack(10, 20, 30);
constexpr Pixel32 kBackPixel = 0xFF0A141E;

// A photo with an orange top half, a violet bottom half and a cyan left edge of ten columns.
PictureRef Photo(int width, int height) {
  PictureRef p = Picture::Create(width, height, 32);
  // The edge is tested first, so it runs the full height through both halves. An odd height gives
  // its extra row to the violet part: of 101 rows, 0 to 49 are orange and 50 to 100 violet.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p->scanLine(y)[x] = x < 10 ? kPhotoEdge : y < height / 2 ? kPhotoTop : kPhotoBottom;
  return p;
}

// A square frame picture with the window (0.1, 0.2, 0.8, 0.6) transparent.
PictureRef WindowedFrame() {
  return QuadrantPicture(100, 100, 0.1, 0.2, 0.8, 0.6);
}

TEST(FrameRenderer, ThePhotoCoversItsWindowCentredAndTheFrameLiesOverIt) {
  // Filling the 800 by 300 window would take a scale of 0.8 across or 0.6 down. The larger one is
  // used, so nothing of the window stays empty: the photo becomes 800 by 400 and loses 50 rows
  // above and 50 below.
  BorderModuleItemRef border = MakeBorder("b", WindowedFrame(), 0, 0.1f, 0.2f, 0.8f, 0.6f);
  PictureRef photo = Photo(1000, 500);
  border->Apply(photo, kBack, 0, 1.0);
  ASSERT_EQ(photo->Width(), 1000);
  ASSERT_EQ(photo->Height(), 500);
  EXPECT_EQ(At(*photo, 50, 50), kTopLeft);
  EXPECT_EQ(At(*photo, 950, 50), kTopRight);
  EXPECT_EQ(At(*photo, 50, 450), kBottomLeft);
  EXPECT_EQ(At(*photo, 950, 450), kBottomRight);
  // Window (100, 100, 800, 300); the photo at (0, -50, 800, 400) in it: its
  // middle row at 150 and its cyan edge eight columns wide.
  EXPECT_EQ(At(*photo, 500, 100 + 147), kPhotoTop);
  EXPECT_EQ(At(*photo, 500, 100 + 153), kPhotoBottom);
  EXPECT_EQ(At(*photo, 106, 300), kPhotoEdge);
  EXPECT_EQ(At(*photo, 110, 300), kPhotoBottom);
}

TEST(FrameRenderer, TheRotationModeDecidesWhetherTheFrameTurns) {
  struct Case {
    const char* what;
    int width, height, mode;
    int x, y;
    Pixel32 expected;
  };
  // Mode 0 turns the frame for a portrait photo only, mode 1 leaves it and mode 2 turns it for a
  // landscape photo too. Unturned, the portrait window is (50, 200, 400, 600) and the photo is
  // scaled by 0.8, so its cyan edge covers columns 50 to 57.
  const Case cases[] = {
      // Turned by 270: the frame's top left lies at the bottom left; window (100, 100, 300, 800).
      {"portrait, auto", 500, 1000, 0, 50, 950, kTopLeft},
      {"portrait, auto, in the window", 500, 1000, 0, 250, 300, kPhotoTop},
      {"portrait, never", 500, 1000, 1, 50, 950, kBottomLeft},
      {"portrait, never, window at 50", 500, 1000, 1, 56, 500, kPhotoEdge},
      {"landscape, always", 1000, 500, 2, 50, 450, kTopLeft},
      {"landscape, auto", 1000, 500, 0, 50, 450, kBottomLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BorderModuleItemRef border = MakeBorder("b", WindowedFrame(), 0, 0.1f, 0.2f, 0.8f, 0.6f);
    PictureRef photo = Photo(c.width, c.height);
    border->Apply(photo, kBack, c.mode, 1.0);
    EXPECT_EQ(At(*photo, c.x, c.y), c.expected);
  }
}

TEST(FrameRenderer, StoredFractionsAreWidenedBeforeTheyAreMultiplied) {
  PictureRef clear = QuadrantPicture(10, 10, 0, 0, 1, 1);
  // 0.7f is slightly less than 0.7. As a double, times 1000, it stays just under 700 and is cut to
  // 699, so column 698 is the window's last. Multiplied as a float it would round to 700, and
  // column 699 would show the photo.
  BorderModuleItemRef border = MakeBorder("b", clear, 0, 0.0f, 0.0f, 0.7f, 1.0f);
  PictureRef photo = Photo(1000, 100);
  border->Apply(photo, kBack, 1, 1.0);
  EXPECT_EQ(At(*photo, 698, 80), kPhotoBottom);
  EXPECT_EQ(At(*photo, 699, 80), kBackPixel);
}

TEST(FrameRenderer, HalvesAndQuartersOfAnOddWidthLeaveTheLastColumn) {
  struct Case {
    int kind;
    Pixel32 rightTop;   // (99, 0)
    Pixel32 middleTop;  // (50, 0)
    Pixel32 leftBottom; // (0, 99)
  };
  // 101 / 2 is 50, so the right piece covers columns 50 to 99 and column 100 keeps the photo. The
  // frame's top left at column 99 means a mirrored piece (kinds 2 and 4), its bottom left a half
  // turn (kind 3). At (0, 99) kind 2 shows the frame's top left again, while kinds 3 and 4 show
  // its bottom left.
  const Case cases[] = {
      {2, kTopLeft, kTopRight, kTopLeft},
      {3, kBottomLeft, kBottomRight, kBottomLeft},
      {4, kTopLeft, kTopRight, kBottomLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BorderModuleItemRef border = MakeBorder("b", QuadrantPicture(100, 100), c.kind);
    PictureRef photo = Photo(101, 100);
    border->Apply(photo, kBack, 0, 1.0);
    EXPECT_EQ(At(*photo, 99, 0), c.rightTop);
    EXPECT_EQ(At(*photo, 50, 0), c.middleTop);
    EXPECT_EQ(At(*photo, 0, 99), c.leftBottom);
    EXPECT_EQ(At(*photo, 100, 10), kPhotoTop);
  }
}

TEST(FrameRenderer, TopFlippedMirrorsTheFrameIntoTheBottomHalf) {
  BorderModuleItemRef border = MakeBorder("b", QuadrantPicture(100, 100), 8);
  // The halves are 50 rows each: the whole frame is squeezed into rows 0 to 49 and mirrored into
  // 50 to 99, and row 100 keeps the photo.
  PictureRef photo = Photo(100, 101);
  border->Apply(photo, kBack, 0, 1.0);
  EXPECT_EQ(At(*photo, 10, 0), kTopLeft);
  EXPECT_EQ(At(*photo, 10, 99), kTopLeft);
  EXPECT_EQ(At(*photo, 10, 49), kBottomLeft);
  EXPECT_EQ(At(*photo, 50, 100), kPhotoBottom);
}

TEST(FrameRenderer, AnUnknownKindPlacesThePhotoWithoutAFrame) {
  BorderModuleItemRef border =
      MakeBorder("b", QuadrantPicture(100, 100), 9, 0.1f, 0.2f, 0.8f, 0.6f);
  PictureRef photo = Photo(1000, 500);
  border->Apply(photo, kBack, 0, 1.0);
  EXPECT_EQ(At(*photo, 50, 50), kBackPixel);
  EXPECT_EQ(At(*photo, 500, 150), kPhotoTop);
}

TEST(FrameRenderer, WithoutAFramePictureOrAWindowThePictureStaysAsItWas) {
  struct Case {
    const char* what;
    bool frame;
    int kind;
    float left, top, width, height;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Each case spoils one condition, so a failure points at one check. NaN compares false with
  // every number, so a test for values below or above a limit would not catch it.
  const Case cases[] = {
      {"no frame picture", false, 0, 0, 0, 1, 1},
      {"no width", true, 0, 0.1f, 0.1f, 0, 0.5f},
      {"not finite", true, 0, std::nanf(""), 0, 1, 1},
      {"far too large", true, 0, 0, 0, 17, 1},
      {"infinite", true, 2, 0, 0, inf, 1},
      {"a margin of half the height", true, 1, 0, 1.0f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BorderModuleItemRef border = MakeBorder("b", c.frame ? QuadrantPicture(640, 640) : nullptr,
                                            c.kind, c.left, c.top, c.width, c.height);
    PictureRef photo = Photo(200, 100);
    // A deep copy, so no way of writing the photo's pixels can change it too.
    const QImage before = photo->image().copy();
    border->Apply(photo, kBack, 0, 1.0);
    EXPECT_EQ(photo->image(), before);
  }
}

// The drawing steps of a pieced frame.
std::vector<BorderModuleItem::FrameStep> Steps(int kind, int frameWidth, int frameHeight,
                                               int width = 1000, int height = 700) {
  std::vector<BorderModuleItem::FrameStep> steps;
  PictureRef picture = Picture::Create(width, height, 32);
  BorderModuleItem::DrawPiecedFrame(
      *picture, QuadrantPicture(frameWidth, frameHeight), kind, 1.0,
      [&](const BorderModuleItem::FrameStep& s) { steps.push_back(s); });
  return steps;
}

std::string Describe(const BorderModuleItem::FrameStep& s) {
  return s.piece + " " + std::to_string(s.sw) + "x" + std::to_string(s.sh) + " at " +
         std::to_string(s.x) + "," + std::to_string(s.y);
}

TEST(PiecedFrame, CornerAndSegmentAlternatesTheSegmentsAndTurnsTheCorners) {
  // The strip is drawn 40 high, so its 896 columns become 140: a corner of 40 and a segment of
  // 100. Between the corners lie 920 pixels across, nine segments and a rest of 20 at 940, and 620
  // down, six segments and a rest of 20 at 640. The rest carries on the alternation: across it
  // counts as segment 9, which is mirrored.
  const auto steps = Steps(1, 896, 256);
  std::vector<std::string> got;
  for (const auto& s : steps)
    got.push_back(Describe(s));
  std::vector<std::string> expected;
  for (int i = 0; i < 9; ++i) {
    expected.push_back(std::string(i % 2 ? "G x" : "G") + " 100x40 at " +
                       std::to_string(40 + 100 * i) + ",0");
    expected.push_back(std::string(i % 2 ? "G y x" : "G y") + " 100x40 at " +
                       std::to_string(40 + 100 * i) + ",660");
  }
  expected.push_back("G x 20x40 at 940,0");
  expected.push_back("G y x 20x40 at 940,660");
  for (int i = 0; i < 6; ++i) {
    expected.push_back(std::string(i % 2 ? "G x r90 y" : "G x r90") + " 40x100 at 960," +
                       std::to_string(40 + 100 * i));
    expected.push_back(std::string(i % 2 ? "G x r90 x y" : "G x r90 x") + " 40x100 at 0," +
                       std::to_string(40 + 100 * i));
  }
  expected.push_back("G x r90 40x20 at 960,640");
  expected.push_back("G x r90 x 40x20 at 0,640");
  expected.push_back("K 40x40 at 0,0");
  expected.push_back("K r90 40x40 at 960,0");
  expected.push_back("K r180 40x40 at 960,660");
  expected.push_back("K r270 40x40 at 0,660");
  EXPECT_EQ(got, expected);
}

TEST(PiecedFrame, TheCornersShowTheFramesCornerTurnedOrAsItIs) {
  // The corner piece is the frame's left square: its top half of the top-left
  // colour, its bottom half of the bottom-left one.
  struct Case {
    int kind;
    Pixel32 topRight, bottomRight, bottomLeft;
  };
  // Kind 1 turns the corner piece a further 90 degrees at each corner, which keeps the top-left
  // colour at the outer tips. Kind 5 leaves it unturned, so the lower corners show the bottom-left
  // colour.
  for (const Case& c :
       {Case{1, kTopLeft, kTopLeft, kTopLeft}, Case{5, kTopLeft, kBottomLeft, kBottomLeft}}) {
    SCOPED_TRACE(c.kind);
    BorderModuleItemRef border = MakeBorder("b", QuadrantPicture(896, 256), c.kind);
    PictureRef photo = Photo(1000, 700);
    border->Apply(photo, kBack, 0, 1.0);
    EXPECT_EQ(At(*photo, 5, 5), kTopLeft);
    EXPECT_EQ(At(*photo, 995, 5), c.topRight);
    EXPECT_EQ(At(*photo, 995, 695), c.bottomRight);
    EXPECT_EQ(At(*photo, 5, 695), c.bottomLeft);
    EXPECT_EQ(At(*photo, 500, 200), kPhotoTop);
  }
  const auto unturned = Steps(5, 896, 256);
  // With fewer than four steps the unsigned size() - 4 below would wrap round.
  ASSERT_GE(unturned.size(), 4u);
  for (size_t i = unturned.size() - 4; i < unturned.size(); ++i)
    EXPECT_EQ(unturned[i].piece, "K");
}

TEST(PiecedFrame, RepeatedSegmentRunsClockwiseWithMitredCorners) {
  // Segments are 300 long here. The top starts at 40 and runs right; the bottom starts at 1000 -
  // 40 - 300 = 660 and runs left. Four are needed for 920 pixels and three for 620, so the last
  // one on each edge runs into the corner, where the T pieces, drawn last, lie over it.
  const auto steps = Steps(6, 1920, 256);
  std::vector<std::string> got;
  for (const auto& s : steps)
    got.push_back(s.piece + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
  const std::vector<std::string> expected = {
      "S at 40,0",         "S r180 at 660,660", "S at 340,0",       "S r180 at 360,660",
      "S at 640,0",        "S r180 at 60,660",  "S at 940,0",       "S r180 at -240,660",
      "S r90 at 960,40",   "S r270 at 0,360",   "S r90 at 960,340", "S r270 at 0,60",
      "S r90 at 960,640",  "S r270 at 0,-240",  "T at 0,0",         "T r90 at 960,0",
      "T r180 at 960,660", "T r270 at 0,660"};
  EXPECT_EQ(got, expected);
}

TEST(PiecedFrame, RepeatedTileFillsTheEdgesWithWholeTiles) {
  // A tile of 300 by 40 is shrunk until a whole number fits: 1000 / 4 = 250 wide and 700 / 18 = 38
  // high, rounded down.
  const auto steps = Steps(7, 1920, 256);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps[0].w, 250);
  EXPECT_EQ(steps[0].h, 38);
  std::vector<std::string> rows, columns;
  for (const auto& s : steps) {
    EXPECT_EQ(s.piece, "U");
    (s.y == 0 || s.y == 662 ? rows : columns)
        .push_back(std::to_string(s.x) + "," + std::to_string(s.y));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"0,0", "0,662", "250,0", "250,662", "500,0", "500,662",
                                            "750,0", "750,662", "1000,0", "1000,662"}));
  // Eighteen tiles on each side, at x = 0 and 750, start at y = 38 and step by 38. None falls on
  // 662, so sorting by y above is exact. The last, at 684, covers the 16 rows lost by rounding
  // down.
  ASSERT_EQ(columns.size(), 36u);
  EXPECT_EQ(columns.front(), "0,38");
  EXPECT_EQ(columns.back(), "750,684");
}

TEST(PiecedFrame, ATinyFrameOrASquareStripDrawsNothing) {
  EXPECT_TRUE(Steps(1, 5, 5).empty());
  EXPECT_TRUE(Steps(6, 5, 5).empty());
  // A square strip is all corner and leaves no width for a segment, so not even the corners are
  // drawn.
  EXPECT_TRUE(Steps(1, 256, 256).empty());
  EXPECT_TRUE(Steps(5, 256, 256).empty());
  // For kind 1 the top fraction is a share of the strip's drawn height: 0.5 of 40 is 20. The photo
  // shrinks to 360 by 360, and its edge covers columns 20 to 28.
  BorderModuleItemRef border = MakeBorder("b", QuadrantPicture(256, 256), 1, 0, 0.5f, 1, 1);
  PictureRef photo = Photo(400, 400);
  border->Apply(photo, kBack, 0, 1.0);
  // The margin of half the strip (20 pixels) on the background, no frame.
  EXPECT_EQ(At(*photo, 5, 5), kBackPixel);
  EXPECT_EQ(At(*photo, 25, 200), kPhotoEdge);
}

} // namespace
