#include "layouts/builtin/PlumoraCubeCombinerLayout.h"

#include <gtest/gtest.h>

#include "../imagefiles/ImageFiles.h"
#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/imageLayoutObject.h"

namespace {

// A reference whose three pictures are told apart by colour.
CombinerItemRefRef ThreeSizes() {
  auto ref = std::make_shared<CombinerItemRef>();
  ref->Preview = Flat(160, 120, 0xFF0000);
  ref->MidRes(Flat(1024, 768, 0x00FF00));
  ref->HiRes(Flat(4000, 3000, 0x0000FF));
  return ref;
}

uint32_t Centre(const PictureRef& p) {
  return p->constScanLine(p->Height() / 2)[p->Width() / 2] & 0xFFFFFFu;
}

struct Printed {
  std::vector<GraphicsCall> calls;
  std::vector<GraphicsCall> named(const std::string& n) const { return Named(calls, n); }
  // The notice line's size, which the pass leaves in the context.
  double lastTextSize = 0;
};

// The print pass of the cube on a page of w by h, drawn through a painter so
// that a large page needs no picture of its size.
Printed Print(int w, int h, const Dictionary& items) {
  static QImage backing(64, 64, QImage::Format_RGB32);
  QPainter painter(&backing);
  Graphics g(painter, w, h);
  Printed out;
  g.recorder = [&](const GraphicsCall& c) { out.calls.push_back(c); };
  PlumoraCubeCombinerLayout cube;
  CombinerRenderingOptions o;
  o.isPrinting = true;
  o.ScaleMode = 2;
  cube.Apply(g, items, o);
  EXPECT_EQ(g.TextFont, "Verdana");
  out.lastTextSize = g.TextSize;
  EXPECT_LE(g.TextSize, 40);
  EXPECT_FALSE(g.Bold);
  EXPECT_EQ(g.ForeColor, Color(0, 0, 0));
  return out;
}

} // namespace

TEST(PlumoraCubeCombinerLayout, SixSlotsFormTheCrossOnce) {
  PlumoraCubeCombinerLayout cube;
  EXPECT_EQ(cube.Name, "Plumora Cube\xC2\xAE");
  cube.RebuildDynamicLayout(Dictionary());
  cube.RebuildDynamicLayout(Dictionary());
  cube.RebuildDynamicLayout(ItemsOf({{0, ThreeSizes()}}));
  EXPECT_EQ(cube.PageOrientation, "Portrait");
  ASSERT_EQ(cube.item.size(), 6u);
  const float want[6][2] = {{0.38095f, 0},       {0.38095f, 0.2381f}, {0.14285f, 0.2381f},
                            {0.61905f, 0.2381f}, {0.38095f, 0.4762f}, {0.38095f, 0.7143f}};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(dynamic_cast<imageLayoutObject*>(cube.item[i].get()));
    EXPECT_NEAR(cube.item[i]->Left, want[i][0], 1e-5) << i;
    EXPECT_NEAR(cube.item[i]->Top, want[i][1], 1e-5) << i;
    EXPECT_FLOAT_EQ(cube.item[i]->Width, 0.2381f);
    EXPECT_FLOAT_EQ(cube.item[i]->Height, 0.2381f);
    EXPECT_EQ(cube.imagePosition(cube.item[i].get()), static_cast<int32_t>(i));
  }
}

TEST(PlumoraCubeCombinerLayout, AFaceComesFromTheSmallestPictureThatCoversIt) {
  PlumoraCubeCombinerLayout cube;
  const Dictionary items = ItemsOf({{2, ThreeSizes()}});
  CombinerRenderingOptions o;
  o.ScaleMode = 2;
  struct Case {
    float w, h;
    uint32_t from;
  } cases[] = {
      {512, 512, 0x00FF00}, {512.5f, 10, 0x0000FF}, {160, 160, 0xFF0000}, {161, 20, 0x00FF00}};
  for (const Case& c : cases) {
    PictureRef p = cube.PrepareImage(2, items, o, c.w, c.h);
    ASSERT_TRUE(p);
    EXPECT_EQ(Centre(p), c.from) << c.w;
    EXPECT_EQ(p->Width(), static_cast<int>(c.w));
  }
  EXPECT_FALSE(cube.PrepareImage(0, items, o, 100, 100));
  EXPECT_FALSE(cube.PrepareImage(2, items, o, 0.5f, 100));
  // A square face never turns a picture; fit keeps a landscape one shorter than wide.
  o.AutoRotateForBestFit = true;
  o.ScaleMode = 1;
  PictureRef fitted = cube.PrepareImage(2, items, o, 100, 100);
  EXPECT_EQ(fitted->Width(), 100);
  EXPECT_EQ(fitted->Height(), 75);
}

TEST(PlumoraCubeCombinerLayout, OnScreenTheSlotsAreDrawnInstead) {
  PlumoraCubeCombinerLayout cube;
  cube.RebuildDynamicLayout(Dictionary());
  RecordedPage page(300, 400);
  page.g.TextFont = "Monaco";
  CombinerRenderingOptions o;
  cube.Apply(page.g, Dictionary(), o);
  EXPECT_EQ(page.named("DrawRect").size(), 6u); // the six placeholders
  EXPECT_TRUE(page.named("DrawLine").empty());
  // The net's handler left the context alone; the placeholders set their own font.
  PlumoraCubeCombinerLayout bare;
  RecordedPage untouched(300, 400);
  untouched.g.TextFont = "Monaco";
  bare.Apply(untouched.g, Dictionary(), o);
  EXPECT_TRUE(untouched.calls.empty());
  EXPECT_EQ(untouched.g.TextFont, "Monaco");
}

TEST(PlumoraCubeCombinerLayout, TheNetFitsThePageByItsHeightOrItsWidth) {
  // 1700 by 2100: u = 100 from the height, faces of 500, the net centred.
  const Printed tall = Print(1700, 2100, Dictionary());
  const auto faces = tall.named("DrawRect");
  ASSERT_EQ(faces.size(), 6u);
  const double want[6][2] = {{600, 0},    {600, 500},  {100, 500},
                             {1100, 500}, {600, 1000}, {600, 1500}};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(faces[i].args, (std::vector<double>{want[i][0], want[i][1], 500, 500})) << i;
  const auto lines = tall.named("DrawLine");
  ASSERT_EQ(lines.size(), 7u + 7u + 3u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{600, 500, 500, 400}));
  EXPECT_EQ(lines[3].args, (std::vector<double>{0, 600, 0, 900})); // slot 2's outer left side
  EXPECT_EQ(lines[16].args,
            (std::vector<double>{1000, 2100, 1100, 2000})); // slot 5's tab ends on the bottom
  double bottom = 0;
  for (const GraphicsCall& l : lines)
    bottom = std::max({bottom, l.args[1], l.args[3]});
  EXPECT_EQ(bottom, 2100);

  // A narrower page: u = W / 17, the tabs touch both sides, the net stands at the top.
  const Printed narrow = Print(1000, 2100, Dictionary());
  double left = 1e9, right = 0;
  for (const GraphicsCall& l : narrow.named("DrawLine")) {
    left = std::min({left, l.args[0], l.args[2]});
    right = std::max({right, l.args[0], l.args[2]});
  }
  EXPECT_EQ(left, 0);
  EXPECT_NEAR(right, 1000, 1);
  EXPECT_EQ(narrow.named("DrawRect")[0].args[1], 0);
}

TEST(PlumoraCubeCombinerLayout, ThePrintedPageCarriesTheTitleAndTheIllustratedGuide) {
  HostScope scope;
  // A page tall enough for the guide at its full sizes: u = 200 from the width.
  const Printed page = Print(3400, 8400, ItemsOf({{9, ThreeSizes()}}));
  EXPECT_EQ(page.lastTextSize, 40);
  std::vector<std::string> texts;
  for (const GraphicsCall& c : page.named("DrawString"))
    texts.push_back(c.text);
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "Plumora Cube\xC2\xAE");
  EXPECT_EQ(texts[2], "Plumora Cube\xC2\xAE Simple Folding Guide");
  EXPECT_EQ(texts[3], "1) Carefully cut out the flattened cube from this page.");
  EXPECT_NE(texts[4].find("90\xCB\x99 angles"), std::string::npos);
  EXPECT_EQ(texts[5].rfind("3) Carefully apply glue", 0), 0u);
  EXPECT_EQ(texts[6].rfind("A more detailed description", 0), 0u);
  const auto strings = page.named("DrawString");
  EXPECT_EQ(strings[0].TextSize, 160);
  EXPECT_EQ(strings[1].TextSize, 80);
  EXPECT_TRUE(strings[2].Bold);
  EXPECT_FALSE(strings[3].Bold);
  EXPECT_EQ(strings[7].ForeColor, Color(128, 128, 128));
  // The guide column starts 60 right of the net's centre column and wraps at its width.
  const double r = 1200 + 1000 + 60, cw = 3400 - r;
  for (size_t i = 2; i < 8; ++i) {
    EXPECT_EQ(strings[i].args[0], r);
    EXPECT_EQ(strings[i].args[2], cw);
  }
  // Both columns start below the side tabs, and the guide goes down the page.
  EXPECT_GT(strings[0].args[1], 2200);
  for (size_t i = 3; i < 8; ++i)
    EXPECT_GT(strings[i].args[1], strings[i - 1].args[1]);
  // The three step pictures, scaled alike so that the third is CW - 60 wide, between the steps.
  const auto pictures = page.named("DrawPicture");
  ASSERT_EQ(pictures.size(), 3u); // no face image: key 9 is no face
  EXPECT_EQ(pictures[2].args[8], cw - 60);
  EXPECT_EQ(pictures[2].args[0], r + 30);
  EXPECT_GT(pictures[0].args[1], strings[3].args[1]);
  EXPECT_LT(pictures[0].args[1], strings[4].args[1]);
}

TEST(PlumoraCubeCombinerLayout, OnASmallerPageTheGuideShrinksToStayOnIt) {
  HostScope scope;
  for (const auto& [w, h] : {std::pair{1700, 2100}, std::pair{2100, 2900}, std::pair{1900, 2800}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const Printed page = Print(w, h, Dictionary());
    const auto strings = page.named("DrawString");
    ASSERT_EQ(strings.size(), 8u);
    // All texts shrink alike from 160, 80, 60 and 40.
    const double k = strings[0].TextSize / 160;
    EXPECT_LT(k, 1);
    EXPECT_GT(k, 0.2);
    EXPECT_NEAR(strings[1].TextSize, 80 * k, 1e-3);
    EXPECT_NEAR(strings[3].TextSize, 60 * k, 1e-3);
    EXPECT_NEAR(page.lastTextSize, 40 * k, 1e-3);
    // The notice line's baseline and the third picture's foot are on the page.
    EXPECT_LT(strings[7].args[1], h);
    const auto pictures = page.named("DrawPicture");
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_LE(pictures[2].args[1] + pictures[2].args[9], h);
    EXPECT_LT(pictures[2].args[1] + pictures[2].args[9], strings[6].args[1]);
  }
}

TEST(PlumoraCubeCombinerLayout, FacesAreCentredAndMissingIllustrationsAreLeftOut) {
  HostScope scope;
  scope.host->resources = ImageFiles::TempPath("no-resources");
  CombinerItemRefRef wide = CombinerItemRef::createWithPicture(Flat(400, 200, 0x00FF00));
  QImage backing(64, 64, QImage::Format_RGB32);
  QPainter painter(&backing);
  Graphics g(painter, 1700, 2100);
  std::vector<GraphicsCall> calls;
  g.recorder = [&](const GraphicsCall& c) { calls.push_back(c); };
  PlumoraCubeCombinerLayout cube;
  CombinerRenderingOptions o;
  o.isPrinting = true;
  o.ScaleMode = 1;
  cube.Apply(g, ItemsOf({{0, wide}, {5, wide}}), o);
  const std::vector<GraphicsCall> pictures = Named(calls, "DrawPicture"),
                                  faces = Named(calls, "DrawRect");
  EXPECT_EQ(faces.size(), 6u); // the page is finished
  ASSERT_EQ(pictures.size(), 2u);
  // 500 by 250 in a face of 500: equal bands above and below.
  EXPECT_EQ(pictures[0].args, (std::vector<double>{600, 125, -1, -1, 0, 0, -1, -1, 500, 250}));
  EXPECT_EQ(pictures[1].args[1], 1500 + 125);
}
