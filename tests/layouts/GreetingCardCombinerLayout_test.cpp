#include "layouts/builtin/GreetingCardCombinerLayout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"

namespace {

// Top half red, bottom half blue.
CombinerItemRefRef TopRed(int w, int h) {
  return CombinerItemRef::createWithPicture(Halves(w, h, false, 0xFF0000, 0x0000FF));
}

// Letter paper at 72 dots per inch with margins in points.
PrinterSetupRef Paper(double left, double top, double right, double bottom) {
  auto s = PrinterSetup::Create();
  s->SetPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                               QMarginsF(left, top, right, bottom), QPageLayout::Point,
                               QMarginsF()),
                   72);
  return s;
}

struct Drawn {
  std::vector<GraphicsCall> pictures;
  uint32_t topLeft, bottomRight;
};

Drawn Card(int folds, int w, int h, CombinerRenderingOptions& o, const Dictionary& items) {
  GreetingCardCombinerLayout l;
  l.Folds = folds;
  RecordedPage page(w, h);
  l.Apply(page.g, items, o);
  return {page.named("DrawPicture"), page.at(5, 5), page.at(w - 5, h - 5)};
}

// The pictures the card draws on a printer's page of the setup's printable area.
std::vector<GraphicsCall> PrintedCard(int folds, CombinerRenderingOptions& o,
                                      const Dictionary& items) {
  GreetingCardCombinerLayout l;
  l.Folds = folds;
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  QPainter painter(&writer);
  Graphics g(painter, o.PageSetup->Width(), o.PageSetup->Height());
  std::vector<GraphicsCall> pictures;
  g.recorder = [&pictures](const GraphicsCall& c) {
    if (c.call == "DrawPicture")
      pictures.push_back(c);
  };
  l.Apply(g, items, o);
  return pictures;
}

} // namespace

TEST(GreetingCardCombinerLayout, TheFrontPanelShowsSlotZeroUpsideDown) {
  GreetingCardCombinerLayout card;
  EXPECT_EQ(card.Name, "Greeting Card");
  EXPECT_EQ(card.Folds, 1);
  CombinerRenderingOptions o;
  o.ScaleMode = 2;
  const Dictionary items = ItemsOf({{0, TopRed(400, 300)}, {1, TopRed(50, 50)}});
  const Drawn single = Card(1, 800, 600, o, items);
  ASSERT_EQ(single.pictures.size(), 1u);
  EXPECT_EQ(single.pictures[0].args, (std::vector<double>{0, 0, -1, -1, 0, 0, -1, -1, 800, 300}));
  EXPECT_EQ(single.topLeft, 0x0000FFu); // turned: the red top is now below
  EXPECT_EQ(single.bottomRight, 0xFFFFFFu);

  o.PageSetup = Paper(18, 18, 18, 18);
  const Drawn twice = Card(2, 800, 600, o, items);
  ASSERT_EQ(twice.pictures.size(), 1u);
  EXPECT_EQ(twice.pictures[0].args[8], 400 - 18);
  EXPECT_EQ(twice.pictures[0].args[9], 300);
  // Without a page setup the paper's edge is the page's.
  o.PageSetup = nullptr;
  EXPECT_EQ(Card(2, 800, 600, o, items).pictures.at(0).args[8], 400);
  EXPECT_TRUE(Card(3, 800, 600, o, items).pictures.empty());
  EXPECT_TRUE(Card(1, 800, 600, o, ItemsOf({{1, TopRed(50, 50)}})).pictures.empty());
}

TEST(GreetingCardCombinerLayout, PrintingSizesThePanelFromThePaperAndMargins) {
  struct Case {
    int folds;
    double left, right;
    double x, width;
  } cases[] = {
      {1, 36, 36, 0, 540},            // equal margins: the printable width
      {1, 18, 54, 36, 540 - 36},      // the box starts d = 36 to the right
      {2, 18, 18, 0, 288 - 18},       // half the paper less the left margin
      {2, 18, 54, 36, 288 - 72 - 18}, // 2 d narrower
  };
  for (const Case& c : cases) {
    CombinerRenderingOptions o;
    o.ScaleMode = 2;
    o.isPrinting = true;
    o.PageSetup = Paper(c.left, 36, c.right, 36);
    const Dictionary items = ItemsOf({{0, TopRed(400, 300)}});
    const std::vector<GraphicsCall> printed = PrintedCard(c.folds, o, items);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].args[0], c.x) << c.folds << " " << c.right;
    EXPECT_EQ(printed[0].args[8], c.width) << c.folds << " " << c.right;
    EXPECT_EQ(printed[0].args[9], 396 - 36 - 36); // half the paper less twice the top margin
    // The same pass drawn into a picture (an export) has no paper: the
    // picture's own halves, as the page preview shows them.
    const int w = 2 * o.PageSetup->Width(), h = 2 * o.PageSetup->Height();
    const Drawn exported = Card(c.folds, w, h, o, items);
    ASSERT_EQ(exported.pictures.size(), 1u);
    EXPECT_EQ(exported.pictures[0].args[0], 0);
    EXPECT_EQ(exported.pictures[0].args[8], c.folds == 1 ? w : w / 2 - c.left);
    EXPECT_EQ(exported.pictures[0].args[9], h / 2);
  }
}

TEST(GreetingCardCombinerLayout, EachFoldTurnsForItsOwnBestFit) {
  // A portrait picture for a landscape panel, turned by 90 (single) or 270
  // (double) degrees, then upside down.
  CombinerRenderingOptions o;
  o.ScaleMode = 0;
  o.AutoRotateForBestFit = true;
  o.PageSetup = Paper(0, 0, 0, 0);
  const Dictionary items = ItemsOf({{0, TopRed(100, 200)}});
  const Drawn single = Card(1, 800, 600, o, items);
  const Drawn twice = Card(2, 800, 600, o, items);
  // Turned 90 then 180 the red top lies left; turned 270 then 180 it lies right.
  EXPECT_EQ(single.topLeft, 0xFF0000u);
  EXPECT_EQ(twice.topLeft, 0x0000FFu);
}
