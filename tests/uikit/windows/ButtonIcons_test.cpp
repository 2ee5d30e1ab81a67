/*
 * Asks buttonIcon for each icon number and checks the size of the picture, its colours and, above
 * all, its mask at chosen pixels. The mask runs from 0, fully opaque, to 255, nothing drawn, so a
 * lower number means a stronger pixel.
 */
#include <gtest/gtest.h>

#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

int maskAt(const PictureRef& p, int x, int y) {
  return red(p->Mask()->constScanLine(y)[x]);
}

// Takes a plain number, so that loops can run over the icons and numbers outside the range, which
// give a null picture, can be tried.
PictureRef icon(int id) {
  return buttonIcon(static_cast<ifkButtonIconID>(id));
}

TEST(ButtonIcons, EveryIconHasItsSizeAndAMask) {
  const std::pair<int, int> sizes[] = {{9, 9},   {9, 9},   {16, 16}, {16, 16}, {16, 16},
                                       {21, 15}, {11, 10}, {11, 10}, {13, 10}, {8, 8},
                                       {8, 8},   {10, 10}, {10, 10}, {15, 15}, {14, 14}};
  for (int id = 0; id < 15; ++id) {
    PictureRef p = icon(id);
    ASSERT_TRUE(p) << id;
    EXPECT_EQ(p->Width(), sizes[id].first) << id;
    EXPECT_EQ(p->Height(), sizes[id].second) << id;
    EXPECT_EQ(p->Depth(), 32) << id;
    EXPECT_TRUE(p->HasMask()) << id;
  }
  EXPECT_FALSE(icon(15));
  EXPECT_FALSE(icon(-1));
}

TEST(ButtonIcons, EachCallMakesANewPicture) {
  PictureRef a = icon(9);
  // Spoils one picture's mask; a shared or cached picture would show the 1 in the next call.
  a->Mask()->scanLine(0)[0] = makePixel(1, 1, 1);
  EXPECT_EQ(maskAt(icon(9), 0, 0), 255);
  // Both pictures live until the comparison is done, so the second cannot reuse the first one's
  // memory.
  EXPECT_NE(icon(9).get(), icon(9).get());
}

TEST(ButtonIcons, PlusAndMinusAreOpaqueExactlyOnTheirBars) {
  PictureRef plus = icon(9), minus = icon(10);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(maskAt(plus, x, y) == 0, y == 3 || y == 4 || x == 3 || x == 4) << x << "," << y;
      EXPECT_EQ(maskAt(minus, x, y) == 0, y == 3 || y == 4) << x << "," << y;
    }
  // The colour fills the picture even where the mask hides it, as at this corner.
  EXPECT_EQ(plus->constScanLine(0)[0], makePixel(0x48, 0x48, 0x48));
}

TEST(ButtonIcons, ArrowsHaveSoftenedSlantedEdges) {
  PictureRef right = icon(1), left = icon(0);
  EXPECT_EQ(maskAt(right, 8, 4), 0xB8);
  EXPECT_EQ(maskAt(right, 0, 0), 0x7C);
  EXPECT_EQ(maskAt(right, 1, 0), 0xB8);
  EXPECT_EQ(maskAt(right, 2, 0), 255);
  EXPECT_EQ(maskAt(right, 0, 4), 0x39);
  EXPECT_EQ(maskAt(right, 3, 2), 0x39);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(maskAt(right, x, y), maskAt(right, x, 8 - y));
      // The left arrow is the right one mirrored: column 0 matches column 8.
      EXPECT_EQ(maskAt(left, x, y), maskAt(right, 8 - x, y));
    }
  EXPECT_EQ(right->constScanLine(4)[4], makePixel(0, 0, 0));
}

TEST(ButtonIcons, ViewModesAndTheHouse) {
  PictureRef list = icon(7);
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(maskAt(list, 5, y) == 0, y % 3 == 0) << y;
  PictureRef column = icon(8);
  EXPECT_EQ(maskAt(column, 4, 5), 0);
  EXPECT_EQ(maskAt(column, 8, 5), 0);
  EXPECT_EQ(maskAt(column, 6, 5), 255);
  PictureRef house = icon(12);
  int drawn = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (maskAt(house, x, y) != 255) {
        ++drawn;
        // No drawn pixel of the house is fully opaque: the mask stays between 27 and 60.
        EXPECT_GE(maskAt(house, x, y), 0x1B);
        EXPECT_LE(maskAt(house, x, y), 0x3C);
      }
  EXPECT_EQ(drawn, 62);
  EXPECT_EQ(maskAt(house, 4, 8), 255); // the doorway
  // The house is fainter at its top than at its foot.
  EXPECT_GT(maskAt(house, 4, 0), maskAt(house, 1, 9));
}

TEST(ButtonIcons, DecodedIcons) {
  PictureRef disc = icon(14);
  EXPECT_EQ(maskAt(disc, 0, 0), 255);
  EXPECT_EQ(disc->constScanLine(7)[7], makePixel(255, 255, 255));
  EXPECT_EQ(maskAt(disc, 7, 7), 0);
  PictureRef gear = icon(13);
  EXPECT_EQ(maskAt(gear, 7, 7), 255); // the hole
  EXPECT_EQ(maskAt(gear, 7, 4), 0);
  PictureRef full = icon(5);
  EXPECT_LT(maskAt(full, 10, 7), 64);
  EXPECT_EQ(maskAt(full, 3, 7), 255);
}

} // namespace
