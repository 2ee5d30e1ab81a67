#include "layouts/builtin/SpecificSizeLayout.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"

namespace {

// A page setup of paper w by h inches without margins at a resolution.
PrinterSetupRef Paper(double w, double h, int resolution) {
  auto s = PrinterSetup::Create();
  s->SetPageLayout(QPageLayout(QPageSize(QSizeF(w * 72, h * 72), QPageSize::Point),
                               QPageLayout::Portrait, QMarginsF(), QPageLayout::Point, QMarginsF()),
                   resolution);
  return s;
}

struct Pass {
  std::vector<GraphicsCall> calls;
  Color fore;
  double pen = 0;
  std::vector<GraphicsCall> named(const std::string& n) const { return Named(calls, n); }
};

// One pass on a context of w by h (a painter's, so that no picture of that
// size is made) for a page setup.
Pass Draw(SpecificSizeLayout& l, int w, int h, const PrinterSetupRef& setup,
          const Dictionary& items, int mode = 2) {
  QImage backing(8, 8, QImage::Format_RGB32);
  QPainter painter(&backing);
  Graphics g(painter, w, h);
  Pass p;
  g.recorder = [&](const GraphicsCall& c) { p.calls.push_back(c); };
  CombinerRenderingOptions o;
  o.ScaleMode = mode;
  o.PageSetup = setup;
  l.Apply(g, items, o);
  p.fore = g.ForeColor;
  p.pen = g.PenWidth;
  return p;
}

std::vector<double> Line(double x1, double y1, double x2, double y2) {
  return {x1, y1, x2, y2};
}

} // namespace

TEST(SpecificSizeLayout, ThePresetsAreMadeOnceAndTheFirstSizeIsTheSecondPreset) {
  SpecificSizeLayout a;
  EXPECT_EQ(a.Name, "Specific Size");
  const std::vector<PairRef>& presets = SpecificSizeLayout::size();
  ASSERT_EQ(presets.size(), 7u);
  const double want[7][2] = {{2, 2}, {3.5, 5}, {4, 5}, {5, 7}, {8, 10}, {11, 14}, {16, 14}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(presets[i]->Left.DoubleValue(), want[i][0]);
    EXPECT_EQ(presets[i]->Right.DoubleValue(), want[i][1]);
  }
  EXPECT_EQ(a.CurrentSize, presets[1]);
  SpecificSizeLayout b;
  EXPECT_EQ(SpecificSizeLayout::size().size(), 7u);
  EXPECT_EQ(b.CurrentSize, a.CurrentSize);
  EXPECT_FALSE(b.PrintOne);
}

TEST(SpecificSizeLayout, AtFourHundredDotsPerInchCopiesAndMarksSitAQuarterInchApart) {
  SpecificSizeLayout l;
  l.CurrentSize = Pair::Create(4, 5);
  auto setup = Paper(9, 11, 400); // 3600 by 4400 dots
  const Pass p =
      Draw(l, setup->Width(), setup->Height(), setup, ItemsOf({{0, FlatRef(800, 1000, 0x336699)}}));
  const auto pictures = p.named("DrawPicture");
  ASSERT_EQ(pictures.size(), 4u); // two rows of two
  const double at[4][2] = {{108, 108}, {1816, 108}, {108, 2216}, {1816, 2216}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pictures[i].args[0], at[i][0]);
    EXPECT_EQ(pictures[i].args[1], at[i][1]);
    EXPECT_EQ(pictures[i].args[8], 1600);
    EXPECT_EQ(pictures[i].args[9], 2000);
  }
  const auto lines = p.named("DrawLine");
  ASSERT_EQ(lines.size(), 32u);
  const std::vector<std::vector<double>> first = {
      Line(108, 27, 108, 81),       Line(1708, 27, 1708, 81),    Line(108, 2135, 108, 2189),
      Line(1708, 2135, 1708, 2189), Line(27, 108, 81, 108),      Line(27, 2108, 81, 2108),
      Line(1735, 108, 1789, 108),   Line(1735, 2108, 1789, 2108)};
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(lines[i].args, first[i]) << i;
  // The marks between neighbours lie on one another.
  EXPECT_EQ(lines[8 + 4].args, first[6]);
  EXPECT_EQ(lines[0].ForeColor, Color(207, 207, 207));
  EXPECT_EQ(p.fore, Color(207, 207, 207));
  EXPECT_EQ(p.pen, 1);

  // A page exactly wide enough for the second copy holds it in the first row.
  for (int width : {3416, 3415}) {
    auto page = Paper(width / 400.0, 5.5, 400);
    ASSERT_EQ(page->Width(), width);
    const Pass row =
        Draw(l, page->Width(), page->Height(), page, ItemsOf({{0, FlatRef(80, 100, 0)}}));
    EXPECT_EQ(row.named("DrawPicture").size(), width == 3416 ? 2u : 1u) << width;
  }
}

TEST(SpecificSizeLayout, PrintOneDrawsEachImageOnceInSetOrder) {
  SpecificSizeLayout l;
  l.CurrentSize = Pair::Create(2, 2);
  l.PrintOne = true;
  auto setup = Paper(7.5, 5, 100); // room for three across and two down
  const Dictionary three = ItemsOf({{5, FlatRef(50, 50, 0xFF0000)},
                                    {-1, FlatRef(50, 50, 0x00FF00)},
                                    {2, FlatRef(50, 50, 0x0000FF)}});
  Pass p = Draw(l, setup->Width(), setup->Height(), setup, three);
  ASSERT_EQ(p.named("DrawPicture").size(), 3u);
  EXPECT_EQ(p.named("DrawPicture")[2].args[0], 27 + 2 * 227);
  l.PrintOne = false;
  EXPECT_EQ(Draw(l, setup->Width(), setup->Height(), setup, three).named("DrawPicture").size(), 6u);
  // More images than fit: the page is full and the rest are not drawn.
  Dictionary many;
  for (int i = 0; i < 10; ++i)
    many.Value(Variant(i), Variant(FlatRef(20, 20, 0x101010)));
  l.PrintOne = true;
  EXPECT_EQ(Draw(l, setup->Width(), setup->Height(), setup, many).named("DrawPicture").size(), 6u);
}

TEST(SpecificSizeLayout, WhatGivesNoPictureIsSkippedAndThePassAlwaysEnds) {
  SpecificSizeLayout l;
  l.CurrentSize = Pair::Create(1, 1);
  auto setup = Paper(8, 10, 72);
  auto gone = std::make_shared<CombinerItemRef>();
  gone->File = FolderItem::FromPath("/nonexistent/photo.jpg");
  // An entry without a picture takes no cell.
  Dictionary mixed = ItemsOf({{0, gone}, {1, FlatRef(30, 30, 0xFF0000)}});
  mixed.Value(Variant(2), Variant("not an image"));
  l.PrintOne = true;
  const Pass p = Draw(l, setup->Width(), setup->Height(), setup, mixed);
  ASSERT_EQ(p.named("DrawPicture").size(), 1u);
  EXPECT_EQ(p.named("DrawPicture")[0].args[0], 19);
  // Copies again and again, none of which yields a picture: the pass still ends.
  l.PrintOne = false;
  EXPECT_TRUE(Draw(l, setup->Width(), setup->Height(), setup, ItemsOf({{0, gone}})).calls.empty());
  // Nothing to draw: an empty set, a copy under a pixel, a page setup of no width.
  EXPECT_TRUE(Draw(l, 500, 500, setup, Dictionary()).calls.empty());
  l.CurrentSize = Pair::Create(0.001, 5);
  EXPECT_TRUE(Draw(l, 500, 500, setup, ItemsOf({{1, FlatRef(30, 30, 0)}})).calls.empty());
  auto none = PrinterSetup::Create();
  none->SetPageLayout(QPageLayout(QPageSize(QSizeF(1, 1), QPageSize::Point), QPageLayout::Portrait,
                                  QMarginsF(), QPageLayout::Point, QMarginsF()),
                      1);
  ASSERT_EQ(none->Width(), 0);
  l.CurrentSize = Pair::Create(2, 2);
  EXPECT_TRUE(Draw(l, 500, 500, none, ItemsOf({{1, FlatRef(30, 30, 0)}})).calls.empty());
}

TEST(SpecificSizeLayout, APreviewScalesTheCopiesByItsWidthToThePrintableWidth) {
  SpecificSizeLayout l;
  l.CurrentSize = Pair::Create(16, 14);
  auto setup = Paper(8.5, 11, 300); // a copy larger than the paper both ways
  const Pass p = Draw(l, setup->Width() / 5, setup->Height() / 5, setup,
                      ItemsOf({{0, FlatRef(160, 140, 0x00FF00)}}), 1);
  const auto pictures = p.named("DrawPicture");
  ASSERT_EQ(pictures.size(), 1u); // one copy, clipped by the page
  EXPECT_EQ(pictures[0].args[0], 16);
  EXPECT_EQ(pictures[0].args[8], 960);
  EXPECT_EQ(p.named("DrawLine").size(), 8u);
}
