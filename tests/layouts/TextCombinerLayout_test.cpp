/*
 * Fills the shape of a text with small pictures and checks where they land. The layout holds one
 * text object, made by RebuildDynamicLayout, so that call has to come before Year or Drawn is
 * used. Each test then changes the text, runs a pass through Drawn and compares the positions and
 * sizes of the recorded DrawPicture calls. The text only shapes the grid and is never drawn
 * itself.
 */
#include "layouts/builtin/TextCombinerLayout.h"

#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/TextLayoutObject.h"
#include "platform/framework/Text.h"

namespace {

// All n entries share one item, so even a set of 5000 needs just one picture.
Dictionary Images(int n, int w = 40, int h = 30) {
  Dictionary d;
  const CombinerItemRefRef one = FlatRef(w, h, 0x204060);
  for (int i = 0; i < n; ++i)
    d.Value(Variant(i), Variant(one));
  return d;
}

std::vector<GraphicsCall> Drawn(TextCombinerLayout& l, const Dictionary& items, int mode,
                                int w = 1000, int h = 800) {
  RecordedPage page(w, h);
  CombinerRenderingOptions o;
  o.ScaleMode = mode;
  l.Apply(page.g, items, o);
  EXPECT_TRUE(page.named("DrawString").empty());
  return page.named("DrawPicture");
}

// Throws if the layout has no object yet or if its first one is not a text, so a broken rebuild
// stops the test here.
TextLayoutObject& Year(TextCombinerLayout& l) {
  return dynamic_cast<TextLayoutObject&>(*l.item.at(0));
}

} // namespace

TEST(TextCombinerLayout, TheYearIsMadeOnceInMonaco) {
  TextCombinerLayout l;
  EXPECT_EQ(l.Name, "Year in Pictures");
  EXPECT_TRUE(l.PageOrientation.empty());
  l.RebuildDynamicLayout(Dictionary());
  ASSERT_EQ(l.item.size(), 1u);
  EXPECT_EQ(Year(l).Text, Str(Date().Year()));
  EXPECT_EQ(Year(l).TextFont, "Monaco");
  EXPECT_EQ(Year(l).Width, 1);
  EXPECT_EQ(Year(l).TextSize, 0);
  // A changed text must survive a second rebuild, even one with images; the object is made only
  // when it is missing.
  Year(l).Text = "kept";
  l.RebuildDynamicLayout(Images(3));
  ASSERT_EQ(l.item.size(), 1u);
  EXPECT_EQ(Year(l).Text, "kept");
}

TEST(TextCombinerLayout, ImagesFillTheTextsBlackPixelsInReadingOrder) {
  TextCombinerLayout l;
  l.RebuildDynamicLayout(Dictionary());
  Year(l).Text = "2024";
  // Far more images than the text has black pixels, so the pass has to stop when the shape is
  // full.
  const auto all = Drawn(l, Images(5000), 2);
  ASSERT_GT(all.size(), 20u);
  EXPECT_LT(all.size(), 5000u);
  // Each image once, in reading order: rows from the top, each row from the left.
  for (size_t i = 1; i < all.size(); ++i) {
    const bool later =
        all[i].args[1] > all[i - 1].args[1] ||
        (all[i].args[1] == all[i - 1].args[1] && all[i].args[0] > all[i - 1].args[0]);
    ASSERT_TRUE(later) << i;
  }
  // Fewer images fill only the upper part of the shape.
  const auto few = Drawn(l, Images(7), 2);
  // The first seven must land exactly where they did among 5000, so cell size and order do not
  // depend on the number of images.
  ASSERT_EQ(few.size(), 7u);
  for (size_t i = 0; i < 7; ++i)
    EXPECT_EQ(few[i].args, all[i].args);
  EXPECT_TRUE(Drawn(l, Dictionary(), 2).empty());
}

TEST(TextCombinerLayout, CellsSpanThePageByTheTextMeasuredAtSizeTen) {
  TextCombinerLayout l;
  l.RebuildDynamicLayout(Dictionary());
  Year(l).Text = "HI";
  Year(l).TextFont = "Verdana";
  Picture probe(10, 10);
  probe.graphics().TextFont = "Verdana";
  probe.graphics().TextSize = 10;
  // One cell stands for one pixel of the text at size 10, with an extra column for the width.
  // Whole-number division leaves a rest at the page's edge: 17 columns would give cells of 58
  // pixels and 14 unused.
  const int columns = SafeInt(probe.graphics().StringWidth("HI") + 1);
  const int rows = SafeInt(probe.graphics().TextHeight());
  const int cellW = 1000 / columns, cellH = 800 / rows;
  const auto filled = Drawn(l, Images(500), 2);
  ASSERT_FALSE(filled.empty());
  for (const GraphicsCall& c : filled) {
    EXPECT_EQ(static_cast<int>(c.args[0]) % cellW, 0);
    EXPECT_EQ(static_cast<int>(c.args[1]) % cellH, 0);
    EXPECT_EQ(c.args[8], cellW); // fill covers the cell
    EXPECT_EQ(c.args[9], cellH);
  }
  // Fit: a landscape thumbnail keeps its shape at the cell's top-left corner.
  for (const GraphicsCall& c : Drawn(l, Images(500, 80, 20), 1)) {
    EXPECT_EQ(static_cast<int>(c.args[1]) % cellH, 0);
    // An 80 by 20 picture is flatter than the cell, so fitting it leaves part of the cell's height
    // empty.
    EXPECT_LT(c.args[9], cellH);
  }
  Year(l).Text = "";
  EXPECT_TRUE(Drawn(l, Images(50), 2).empty());
}
