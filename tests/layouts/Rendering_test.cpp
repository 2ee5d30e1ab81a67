/*
 * Draws layout objects onto recorded pages and checks the shapes handed over as well as the pixels
 * that result. Draw puts the objects into a fresh CombinerLayout, sets the options and runs Apply
 * on the page's context; the tests then read the page by shape type, call name or pixel. Boxes,
 * corners and shadow offsets are fractions of the page, while outlines and fixed text sizes are
 * points of the paper, so the latter are repeated at several context sizes. Shadows are recorded
 * by the host, which is why their test opens a HostScope first.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "LayoutTestSupport.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/OvalLayoutObject.h"
#include "layouts/RectLayoutObject.h"
#include "layouts/ShadowLayoutObject.h"
#include "layouts/TextLayoutObject.h"
#include "layouts/imageLayoutObject.h"

namespace {

// Runs one pass in ScaleMode 2. Without a paper the options keep a null page setup, the case that
// WithoutAPageSetupSizesFollowTheDefaultPaper relies on.
void Draw(RecordedPage& page, const std::vector<layoutObjectRef>& objects,
          const Dictionary& items = Dictionary(), bool ignoreReferences = false,
          PrinterSetupRef paper = nullptr) {
  CombinerLayout l;
  l.item = objects;
  l.ignoreReferences = ignoreReferences;
  CombinerRenderingOptions o;
  o.ScaleMode = 2;
  o.PageSetup = paper;
  l.Apply(page.g, items, o);
}

// A page setup whose printable area is width by height points, counted in
// dots at the resolution.
PrinterSetupRef Paper(double width, double height, int resolution = 72) {
  auto setup = PrinterSetup::Create();
  // With zero margins the printable area is the whole paper, so 800 by 600 points at 360 dots per
  // inch come to 4000 by 3000 dots.
  setup->SetPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
                       resolution);
  return setup;
}

// Contexts of one paper at several sizes, and the pixels a point of it takes there.
struct PaperCase {
  int width, height, resolution;
  double pixelsPerPoint;
};
// The scale is the context's width over the paper's 800 points: 128 / 800 = 0.16 and 4000 / 800 =
// 5. The second and third cases keep 72 dots per inch while the context changes, which shows that
// the context's size decides and not the resolution alone.
constexpr PaperCase kPaperCases[] = {
    {800, 600, 72, 1}, {1600, 1200, 72, 2}, {128, 96, 72, 0.16}, {4000, 3000, 360, 5}};

// The width of text in a font and size, as the page measures it.
double WidthOf(const std::string& text, const std::string& font, double size) {
  // The picture serves only to measure; nothing is drawn, so its size does not matter.
  Picture p(10, 10);
  p.graphics().TextFont = font;
  p.graphics().TextSize = size;
  return p.graphics().StringWidth(text);
}

} // namespace

TEST(Rendering, ARectangleIsCentredOnItsBoxWithCornersOfThePageWidth) {
  for (float arc : {0.0f, 0.05f}) {
    RecordedPage page(800, 600);
    auto r = Box<RectLayoutObject>(0.1f, 0.1f, 0.5f, 0.5f);
    r->Arc = arc;
    Draw(page, {r});
    auto drawn = page.shapes<RectShape>();
    ASSERT_EQ(drawn.size(), 1u);
    const auto& [call, shape] = drawn[0];
    // The box starts at (80, 60) and measures 400 by 300, so its centre is (280, 210). The shape
    // is placed there and its own X and Y reach back by half its size, which lets a rotation turn
    // it about the centre.
    EXPECT_NEAR(call.args[0], 280, 1e-4);
    EXPECT_NEAR(call.args[1], 210, 1e-4);
    EXPECT_DOUBLE_EQ(shape->Width, 400);
    EXPECT_DOUBLE_EQ(shape->Height, 300);
    EXPECT_DOUBLE_EQ(shape->X, -200);
    EXPECT_DOUBLE_EQ(shape->Y, -150);
    auto round = std::dynamic_pointer_cast<RoundRectShape>(shape);
    // A zero Arc must give a plain rectangle, not a rounded one with empty corners.
    EXPECT_EQ(static_cast<bool>(round), arc != 0);
    if (round) {
      // Both corner sizes come from the page's width, 0.05 * 800 = 40. Taking the height for the
      // second would give 30 and an uneven corner.
      EXPECT_NEAR(round->CornerWidth, 40, 1e-4);
      EXPECT_NEAR(round->CornerHeight, 40, 1e-4);
    }
  }
}

TEST(Rendering, OutlinesArePointsOfThePaperAtAnySize) {
  for (const PaperCase& c : kPaperCases) {
    for (float thickness : {2.0f, 1.0f, 0.0f}) {
      RecordedPage page(c.width, c.height);
      auto r = Box<RectLayoutObject>(0.1f, 0.1f, 0.5f, 0.5f);
      r->LineThickness = thickness;
      r->LineColor = Color(0, 0, 255);
      Draw(page, {r}, Dictionary(), false, Paper(800, 600, c.resolution));
      auto shape = page.shapes<RectShape>().at(0).second;
      // Two points come out as 0.32 pixels on the 128-pixel page and as 10 on the 4000-pixel one.
      // A thickness of 0 stays 0 at each size.
      EXPECT_NEAR(shape->BorderWidth, thickness * c.pixelsPerPoint, 1e-9) << c.width;
      EXPECT_EQ(shape->Border, 100); // opaque, also where the page leaves it unset
      EXPECT_EQ(shape->BorderColor, Color(0, 0, 255));
    }
  }
  // Drawn: a 2-point outline in blue, on a page a point to the pixel.
  RecordedPage page(100, 100);
  auto thick = Box<RectLayoutObject>(0.2f, 0.2f, 0.6f, 0.6f);
  thick->LineThickness = 2;
  thick->LineColor = Color(0, 0, 255);
  thick->FillColor = Color(255, 255, 0);
  Draw(page, {thick}, Dictionary(), false, Paper(100, 100));
  // The left edge lies at x 20 and the outline is centred on it, covering 19 to 21, so this pixel
  // is outline. The next probe, in the middle, is fill.
  EXPECT_EQ(page.at(20, 50), 0x0000FFu);
  EXPECT_EQ(page.at(50, 50), 0xFFFF00u);
}

TEST(Rendering, WithoutAPageSetupSizesFollowTheDefaultPaper) {
  // The thumbnail's pass: the same text and outline keep their share of the page.
  double share[2];
  for (int i = 0; i < 2; ++i) {
    // The second page is exactly twice the first both ways, so a text size that follows the page
    // must have the same ratio to the width on both.
    RecordedPage page(128 * (i + 1), 96 * (i + 1));
    auto t = Box<TextLayoutObject>(0, 0, 1, 1);
    t->Text = "Fixed";
    t->TextSize = 36;
    Draw(page, {t});
    share[i] = page.shapes<StringShape>().at(0).second->TextSize / page.g.Width();
  }
  EXPECT_GT(share[0], 0);
  EXPECT_NEAR(share[0], share[1], 1e-9);
  // On the 128-pixel page the text is smaller than 36 pixels, so a point was not simply taken as a
  // pixel.
  EXPECT_LT(share[0] * 128, 36);
}

TEST(Rendering, RotationTurnsShapesAndTextsAboutTheirAnchors) {
  for (int32_t degrees : {0, 90}) {
    RecordedPage page(400, 300);
    auto r = Box<RectLayoutObject>(0.1f, 0.1f, 0.3f, 0.2f);
    auto o = Box<OvalLayoutObject>(0.5f, 0.1f, 0.3f, 0.2f);
    auto t = Box<TextLayoutObject>(0.1f, 0.5f, 0.5f, 0.2f);
    t->Text = "Turn";
    t->TextSize = 20;
    r->Rotation = o->Rotation = t->Rotation = degrees;
    Draw(page, {r, o, t});
    // Objects hold degrees while shapes take radians, so 90 becomes half of pi.
    const double want = degrees * std::numbers::pi / 180;
    EXPECT_DOUBLE_EQ(page.shapes<RectShape>().at(0).second->Rotation, want);
    auto oval = page.shapes<OvalShape>().at(0);
    EXPECT_DOUBLE_EQ(oval.second->Rotation, want);
    // The oval's box starts at 200 and is 120 wide, which puts its anchor at 260, the centre.
    EXPECT_NEAR(oval.first.args[0], 0.5 * 400 + 0.15 * 400, 1e-4);
    EXPECT_EQ(oval.second->Border, 100);
    EXPECT_DOUBLE_EQ(page.shapes<StringShape>().at(0).second->Rotation, want);
  }
}

TEST(Rendering, AShadowTakesItsOffsetsAndBlurFromThePage) {
  HostScope scope;
  RecordedPage page(1000, 800);
  auto s = Box<ShadowLayoutObject>(0.1f, 0.1f, 0.5f, 0.25f);
  s->xOffset = 0.01f;
  s->yOffset = 0.01f;
  s->Blur = 0.01f;
  s->Rotation = 30;
  Draw(page, {s});
  ASSERT_EQ(scope.host->shadows.size(), 1u);
  const RecordingHost::Shadow& d = scope.host->shadows[0];
  // The host receives the box in whole pixels and unturned, although the object has a rotation of
  // 30.
  EXPECT_EQ(d.x, 100);
  EXPECT_EQ(d.y, 80);
  EXPECT_EQ(d.w, 500);
  EXPECT_EQ(d.h, 200);
  // Each offset follows its own side of the page: 0.01 * 1000 = 10 across and 0.01 * 800 = 8 down.
  // The blur, a single value, is 0.01 of 800 and not of the width.
  EXPECT_NEAR(d.dx, 10, 1e-3);
  EXPECT_NEAR(d.dy, 8, 1e-3);
  EXPECT_NEAR(d.blur, 8, 1e-3);
  EXPECT_EQ(d.unused, 1);
}

TEST(Rendering, AFittedTextSpansItsBoxWhereThatIsTighter) {
  struct Case {
    std::string text;
    bool byHeight;
  } cases[] = {{"Hi", true}, {"A much longer sentence than the box is high", false}};
  for (const Case& c : cases) {
    RecordedPage page(600, 400);
    auto t = Box<TextLayoutObject>(0.1f, 0.25f, 0.5f, 0.25f); // 300 by 100
    t->Text = c.text;
    t->TextFont = "Helvetica";
    Draw(page, {t});
    auto [call, shape] = page.shapes<StringShape>().at(0);
    // The measured width is cut to whole pixels before the division; with a tolerance of 1e-6 the
    // uncut width could miss the expected size.
    const double tw = std::floor(WidthOf(c.text, "Helvetica", 24));
    Picture probe(10, 10);
    probe.graphics().TextFont = "Helvetica";
    probe.graphics().TextSize = 24;
    const double th = probe.graphics().TextHeight();
    // The text is measured at 24 and scaled until the tighter side is full. A line height of 30,
    // for example, would give 100 / 30 * 24 = 80.
    const double want = c.byHeight ? 100 / th * 24 : 300 / tw * 24;
    EXPECT_NEAR(shape->TextSize, want, 1e-6) << c.text;
    // Centred: the anchor's x is the box's centre.
    EXPECT_NEAR(call.args[0], 60 + 150, 1.0) << c.text;
    EXPECT_EQ(shape->Text, c.text);
  }
}

TEST(Rendering, AFixedTextSizeIsPointsOfThePaperCappedAtThePage) {
  for (const PaperCase& c : kPaperCases) {
    RecordedPage page(c.width, c.height);
    auto t = Box<TextLayoutObject>(0, 0, 1, 1);
    t->Text = "Fixed";
    t->TextSize = 12;
    Draw(page, {t}, Dictionary(), false, Paper(800, 600, c.resolution));
    EXPECT_NEAR(page.shapes<StringShape>().at(0).second->TextSize, 12 * c.pixelsPerPoint, 1e-9)
        << c.width;
  }
  {
    RecordedPage page(300, 200);
    auto t = Box<TextLayoutObject>(0, 0, 1, 1);
    t->Text = "Fixed";
    t->TextSize = 99999;
    Draw(page, {t}, Dictionary(), false, Paper(300, 200));
    // The cap is the page's width of 300, not its height of 200.
    EXPECT_EQ(page.shapes<StringShape>().at(0).second->TextSize, 300);
  }
  // A fitted text that measures nothing across is not drawn.
  RecordedPage page(200, 100);
  auto empty = Box<TextLayoutObject>(0, 0, 1, 1);
  Draw(page, {empty});
  EXPECT_TRUE(page.shapes<StringShape>().empty());
}

TEST(Rendering, SlotsFindTheirImagesByKeyOrByPosition) {
  const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  // Five slots side by side, each a fifth of the width. On a 500-pixel page they start at 0, 100,
  // 200 and so on, so the probes at x 50, 150 and 250 hit the middle of the first three.
  auto slots = [] {
    std::vector<layoutObjectRef> v;
    for (int i = 0; i < 5; ++i)
      v.push_back(Box<imageLayoutObject>(0.2f * i, 0, 0.2f, 1));
    return v;
  };
  // By key: 0 and 2 are drawn, slot 1 is empty, the parked image is not drawn.
  {
    RecordedPage page(500, 100);
    Dictionary items = ItemsOf(
        {{-1, FlatRef(50, 50, blue)}, {0, FlatRef(50, 50, red)}, {2, FlatRef(50, 50, green)}});
    auto three = slots();
    // Cut to three slots, so that slot 1 is the only one without an image and the only placeholder
    // expected.
    three.resize(3);
    Draw(page, three, items);
    EXPECT_EQ(page.at(50, 50), red);
    EXPECT_EQ(page.named("DrawRect").size(), 1u); // slot 1's placeholder
    EXPECT_EQ(page.named("DrawRect")[0].args[0], 100);
    EXPECT_EQ(page.at(250, 50), green);
    EXPECT_EQ(page.named("DrawPicture").size(), 2u);
  }
  // By position: the three entries in the set's order, whatever their keys.
  {
    RecordedPage page(500, 100);
    Dictionary items = ItemsOf(
        {{7, FlatRef(50, 50, green)}, {-3, FlatRef(50, 50, blue)}, {0, FlatRef(50, 50, red)}});
    // With ignoreReferences the keys 7, -3 and 0 no longer matter: the first entry goes to the
    // first slot and so on. Slots 3 and 4 get nothing, hence the two placeholders.
    Draw(page, slots(), items, true);
    EXPECT_EQ(page.at(50, 50), green);
    EXPECT_EQ(page.at(150, 50), blue);
    EXPECT_EQ(page.at(250, 50), red);
    EXPECT_EQ(page.named("DrawRect").size(), 2u);
  }
}

TEST(Rendering, LaterObjectsLieOverEarlierOnes) {
  RecordedPage page(200, 100);
  auto under = Box<RectLayoutObject>(0, 0, 1, 1);
  under->FillColor = Color(0, 0, 255);
  auto slot = Box<imageLayoutObject>(0.25f, 0, 0.5f, 1);
  auto over = Box<OvalLayoutObject>(0.45f, 0.4f, 0.1f, 0.2f);
  over->FillColor = Color(255, 255, 0);
  over->LineColor = Color(255, 255, 0);
  Draw(page, {under, slot, over}, ItemsOf({{0, FlatRef(40, 40, 0xFF0000)}}));
  // The slot covers x 50 to 150 and the oval x 90 to 110 by y 40 to 60. The three probes lie
  // outside the slot, in the slot beside the oval, and in the oval.
  EXPECT_EQ(page.at(10, 50), 0x0000FFu);
  EXPECT_EQ(page.at(70, 20), 0xFF0000u);
  EXPECT_EQ(page.at(100, 50), 0xFFFF00u);
}

TEST(Rendering, ClonedOptionsAreIndependentWithTheirOwnPageSetup) {
  CombinerRenderingOptions o;
  o.ScaleMode = 1;
  o.AutoRotateForBestFit = true;
  o.PageSetup = PrinterSetup::Create();
  o.PageSetup->Landscape(true);
  auto copy = o.Clone();
  EXPECT_EQ(copy->ScaleMode, 1);
  EXPECT_TRUE(copy->AutoRotateForBestFit);
  EXPECT_FALSE(copy->hiRes);
  ASSERT_TRUE(copy->PageSetup);
  // The clone's page setup is a separate object with equal content. The changes made to the copy
  // below would otherwise reach the original.
  EXPECT_NE(copy->PageSetup, o.PageSetup);
  EXPECT_EQ(copy->PageSetup->SetupString(), o.PageSetup->SetupString());
  copy->hiRes = copy->isPrinting = true;
  copy->PageSetup->Landscape(false);
  EXPECT_FALSE(o.hiRes);
  EXPECT_TRUE(o.PageSetup->Landscape());
  // Options without a page setup must clone too, leaving the copy's null.
  EXPECT_FALSE(CombinerRenderingOptions().Clone()->PageSetup);
}
