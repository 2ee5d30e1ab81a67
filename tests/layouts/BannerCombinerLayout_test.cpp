/*
 * Checks how one picture is spread over a banner of several pages. Each test applies the layout to
 * a recorded page and compares the picture and page-break calls, argument by argument. Printing
 * gives one draw for each page; the preview gives a single draw of the whole.
 */
#include "layouts/builtin/BannerCombinerLayout.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"

namespace {

// Keeps just the picture draws and page breaks, in the order made, so other drawing by the layout
// does not disturb the counts.
std::vector<GraphicsCall> Pass(BannerCombinerLayout& l, bool printing, const Dictionary& items,
                               int w = 300, int h = 200) {
  RecordedPage page(w, h);
  CombinerRenderingOptions o;
  o.isPrinting = printing;
  l.Apply(page.g, items, o);
  std::vector<GraphicsCall> out;
  for (const GraphicsCall& c : page.calls)
    if (c.call == "DrawPicture" || c.call == "NextPage")
      out.push_back(c);
  return out;
}

// The target is the full 300 by 200 page, so this fits only passes that use the default size; the
// source box and the picture's own size follow.
std::vector<double> Tile(double sx, double sy, double sw, double sh, double w, double h) {
  return {0, 0, 300, 200, sx, sy, sw, sh, w, h};
}

} // namespace

TEST(BannerCombinerLayout, PrintingCutsThePictureIntoPagesInReadingOrder) {
  auto ref = std::make_shared<CombinerItemRef>();
  // The two resolutions differ in size, so the final 100, 60 in the arguments proves that printing
  // took the larger one.
  ref->HiRes(Flat(100, 60, 0x00FF00));
  ref->MidRes(Flat(50, 30, 0x00FF00));
  const Dictionary items = ItemsOf({{0, ref}});
  BannerCombinerLayout l;
  EXPECT_EQ(BannerCombinerLayout::kName(), "Large Format @ Home");
  EXPECT_EQ(l.PagesHorizontally, 1);

  auto one = Pass(l, true, items);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].args, Tile(0, 0, 100, 60, 100, 60));

  l.PagesHorizontally = 3;
  auto three = Pass(l, true, items);
  // Three draws with a break between neighbours and none after the last. The tile width 100 / 3 is
  // cut to 33, so tiles start at 0, 33 and 66.
  ASSERT_EQ(three.size(), 5u);
  EXPECT_EQ(three[0].args, Tile(0, 0, 33, 60, 100, 60));
  EXPECT_EQ(three[1].call, "NextPage");
  EXPECT_EQ(three[2].args, Tile(33, 0, 33, 60, 100, 60));
  EXPECT_EQ(three[4].args, Tile(66, 0, 33, 60, 100, 60));

  l.PagesHorizontally = 2;
  l.PagesVertically = 2;
  auto four = Pass(l, true, items);
  // Four draws and three breaks: draws sit at the even places, across the top row first.
  ASSERT_EQ(four.size(), 7u);
  EXPECT_EQ(four[0].args, Tile(0, 0, 50, 30, 100, 60));
  EXPECT_EQ(four[2].args, Tile(50, 0, 50, 30, 100, 60));
  EXPECT_EQ(four[4].args, Tile(0, 30, 50, 30, 100, 60));
  EXPECT_EQ(four[6].args, Tile(50, 30, 50, 30, 100, 60));
}

TEST(BannerCombinerLayout, ThePreviewShowsTheWholeBannerShrunkIntoThePage) {
  auto ref = std::make_shared<CombinerItemRef>();
  ref->MidRes(Flat(50, 30, 0x00FF00));
  BannerCombinerLayout l;
  l.PagesHorizontally = 3;
  auto band = Pass(l, false, ItemsOf({{0, ref}}));
  ASSERT_EQ(band.size(), 1u);
  // Three pages across make the banner a third as high as the page: 200 / 3 is cut to 66, and (200
  // - 66) / 2 = 67 centres it.
  EXPECT_EQ(band[0].args, (std::vector<double>{0, 67, 300, 66, 0, 0, -1, -1, 50, 30}));
  l.PagesHorizontally = 1;
  EXPECT_EQ(Pass(l, false, ItemsOf({{0, ref}}))[0].args,
            (std::vector<double>{0, 0, 300, 200, 0, 0, -1, -1, 50, 30}));
}

TEST(BannerCombinerLayout, NothingIsDrawnWithoutAPictureOrAPage) {
  auto ref = std::make_shared<CombinerItemRef>();
  ref->MidRes(Flat(50, 30, 0x00FF00));
  ref->HiRes(Flat(50, 30, 0x00FF00));
  BannerCombinerLayout l;
  // The layout takes its picture from key 0, so one under key 1 is not drawn.
  EXPECT_TRUE(Pass(l, true, ItemsOf({{1, ref}})).empty());
  // A zero or negative count in either direction must give no draw and no page break.
  for (auto [across, down] : {std::pair{0, 1}, std::pair{1, -2}}) {
    l.PagesHorizontally = across;
    l.PagesVertically = down;
    EXPECT_TRUE(Pass(l, true, ItemsOf({{0, ref}})).empty());
    EXPECT_TRUE(Pass(l, false, ItemsOf({{0, ref}})).empty());
  }
  auto gone = std::make_shared<CombinerItemRef>();
  gone->File = FolderItem::FromPath("/nonexistent/photo.jpg");
  // Valid counts again, so that the missing file alone accounts for the empty result.
  l.PagesHorizontally = l.PagesVertically = 2;
  EXPECT_TRUE(Pass(l, true, ItemsOf({{0, gone}})).empty());
  EXPECT_TRUE(Pass(l, false, ItemsOf({{0, gone}})).empty());
}
