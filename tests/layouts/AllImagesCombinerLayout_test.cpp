/*
 * Checks a layout that rebuilds its slots from the number of images, as the smallest square grid
 * that holds them. Slot positions are fractions of the page, read directly in the first tests. The
 * last one draws two images on a recorded page and samples its pixels.
 */
#include "layouts/builtin/AllImagesCombinerLayout.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/imageLayoutObject.h"

namespace {

Dictionary Images(int n) {
  Dictionary d;
  for (int i = 0; i < n; ++i)
    d.Value(Variant(i), Variant(FlatRef(20, 20, 0x102030u * (i + 1))));
  return d;
}

} // namespace

TEST(AllImagesCombinerLayout, ASquareGridHoldsEveryImage) {
  struct Case {
    int images;
    // The square of the smallest sufficient side: 5 images need side 3, so 9 slots, and 10 need
    // side 4, so 16.
    size_t slots;
  } cases[] = {{0, 0}, {1, 1}, {2, 4}, {4, 4}, {5, 9}, {9, 9}, {10, 16}, {16, 16}};
  for (const Case& c : cases) {
    AllImagesCombinerLayout l;
    EXPECT_EQ(l.Name, "All Images");
    l.RebuildDynamicLayout(Images(c.images));
    EXPECT_TRUE(l.ignoreReferences);
    ASSERT_EQ(l.item.size(), c.slots) << c.images;
    for (const layoutObjectRef& o : l.item) {
      auto* slot = dynamic_cast<imageLayoutObject*>(o.get());
      ASSERT_TRUE(slot);
      EXPECT_EQ(slot->LineColor, Color(255, 255, 255));
      EXPECT_FLOAT_EQ(slot->LineThickness, 0.001f);
      EXPECT_EQ(slot->Rotation, 0);
    }
  }
  AllImagesCombinerLayout one;
  one.RebuildDynamicLayout(Images(1));
  EXPECT_EQ(one.item[0]->Width, 1);
  EXPECT_EQ(one.item[0]->Left, 0);
  AllImagesCombinerLayout ten;
  ten.RebuildDynamicLayout(Images(10));
  // Slots run row by row: row 1, column 2 of a grid of 4 gives left 2 / 4 and top 1 / 4.
  const layoutObject& tenth = *ten.item[1 * 4 + 2];
  EXPECT_EQ(tenth.Left, 0.5f);
  EXPECT_EQ(tenth.Top, 0.25f);
  EXPECT_EQ(tenth.Width, 0.25f);
  EXPECT_EQ(tenth.Height, 0.25f);
  AllImagesCombinerLayout three;
  three.RebuildDynamicLayout(Images(9));
  // A third is rounded to float before it is multiplied; the expected value repeats those steps
  // because the comparison is exact.
  const auto u = static_cast<float>(1.0 / 3);
  EXPECT_EQ(three.item[2]->Left, static_cast<float>(2 * static_cast<double>(u)));
  EXPECT_EQ(three.item[2]->Width, u);
}

TEST(AllImagesCombinerLayout, RebuildingFollowsTheNumberOfImages) {
  AllImagesCombinerLayout l;
  l.RebuildDynamicLayout(Images(10));
  l.RebuildDynamicLayout(Images(3));
  ASSERT_EQ(l.item.size(), 4u);
  std::vector<float> before;
  // Folds each position into one number; in a 2 by 2 grid these are 0, 0.5, 5 and 5.5, all
  // different.
  for (const layoutObjectRef& o : l.item)
    before.push_back(o->Left + 10 * o->Top);
  l.RebuildDynamicLayout(Images(3));
  ASSERT_EQ(l.item.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(l.item[i]->Left + 10 * l.item[i]->Top, before[i]);
}

TEST(AllImagesCombinerLayout, ParkedImagesAreDrawnLikeAnyOther) {
  AllImagesCombinerLayout l;
  // The negative key counts as an image. Two images make a 2 by 2 grid with cells of 100 pixels,
  // and -4 fills the first cell, ahead of 0.
  Dictionary items = ItemsOf({{-4, FlatRef(40, 40, 0xFF0000)}, {0, FlatRef(40, 40, 0x00FF00)}});
  l.RebuildDynamicLayout(items);
  RecordedPage page(200, 200);
  CombinerRenderingOptions o;
  o.ScaleMode = 2;
  o.hiRes = true;
  l.Apply(page.g, items, o);
  EXPECT_EQ(page.at(50, 50), 0xFF0000u);
  EXPECT_EQ(page.at(150, 50), 0x00FF00u);
  EXPECT_EQ(page.at(150, 150), 0xFFFFFFu); // an empty slot of an output pass
}
