/*
 * Draws single image slots through DrawImage and checks what appears for each state: a picture, an
 * invitation to drop or choose, a drop message, a frame or nothing. The item passed in, the slot's
 * Selected and DragItemHovering flags and the options' hiRes together decide which. Slots are
 * given as fractions of the page, and the expected numbers are the pixels these come to. Recorded
 * calls and shapes show what was asked for, pixel probes what finally lies on top.
 */
#include "layouts/imageLayoutObject.h"

#include <gtest/gtest.h>

#include <numbers>

#include "LayoutTestSupport.h"
#include "layouts/CombinerRenderingOptions.h"

namespace {

struct Metrics {
  double tw, th;
};
// The width of text and the line height in "System" at 24 points.
Metrics At24(const std::string& text) {
  Picture p(10, 10);
  p.graphics().TextFont = "System";
  p.graphics().TextSize = 24;
  return {std::floor(p.graphics().StringWidth(text)), p.graphics().TextHeight()};
}

} // namespace

TEST(imageLayoutObject, AnEmptySlotOnScreenInvitesADropOrAChoice) {
  HostScope scope;
  RecordedPage page(800, 600);
  auto slot = Box<imageLayoutObject>(0.25f, 0.25f, 0.5f, 0.5f); // 400 by 300 at (200, 150)
  CombinerRenderingOptions o;
  slot->DrawImage(page.g, nullptr, o);
  const auto rects = page.named("DrawRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args, (std::vector<double>{200, 150, 400, 300}));
  EXPECT_EQ(rects[0].PenWidth, 2);
  const Metrics m = At24("Drag a picture here");
  // Text may take three quarters of the slot: 300 of its 400 across and 225 of its 300 down, the
  // latter shared by two lines. The tighter limit sets one size for both lines.
  const double size = 24 * std::min(300 / m.tw, 225 / (2 * m.th));
  auto texts = page.shapes<StringShape>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].second->Text, "Drag a picture here");
  EXPECT_EQ(texts[1].second->Text, "or click to choose");
  Picture probe(10, 10);
  probe.graphics().TextSize = size;
  // The two lines sit half a line height above and below the slot's centre at y 300, so together
  // they are centred.
  const double half = probe.graphics().TextHeight() / 2;
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(texts[i].second->TextSize, size, 1e-9);
    EXPECT_EQ(texts[i].second->FillColor, Color(90, 90, 90));
    EXPECT_EQ(texts[i].first.args[0], 400);
    EXPECT_NEAR(texts[i].first.args[1], i == 0 ? 300 - half : 300 + half, 1e-9);
  }

  // In an export or print pass the same slot draws nothing.
  RecordedPage out(800, 600);
  // The slot and options are the same as before; hiRes alone turns the placeholder off, so it
  // never reaches an export.
  o.hiRes = true;
  slot->DrawImage(out.g, nullptr, o);
  EXPECT_TRUE(out.calls.empty());
}

TEST(imageLayoutObject, AHoveringDragShowsTheDropMessageOverAFilledSlot) {
  HostScope scope;
  RecordedPage page(800, 600);
  auto slot = Box<imageLayoutObject>(0.25f, 0.25f, 0.5f, 0.5f);
  slot->DragItemHovering = true;
  CombinerRenderingOptions o;
  slot->DrawImage(page.g, FlatRef(100, 100, 0x00FF00), o);
  // The message replaces the picture instead of being laid over it.
  EXPECT_TRUE(page.named("DrawPicture").empty());
  const auto rects = page.named("DrawRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].ForeColor, Color(200, 30, 30));
  auto texts = page.shapes<StringShape>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].second->Text, "Drop Image Here");
  EXPECT_EQ(texts[0].second->FillColor, Color(20, 20, 20));
  // A single line, so its anchor is the slot's centre itself, unlike the pair of lines in an empty
  // slot.
  EXPECT_EQ(texts[0].first.args, (std::vector<double>{400, 300}));
}

TEST(imageLayoutObject, TheDropMessageReadsOnADarkPage) {
  HostScope scope;
  RecordedPage page(800, 600);
  // On a black page dark text would vanish unless the slot lays something light beneath it.
  page.picture->image().fill(0xFF000000u);
  auto slot = Box<imageLayoutObject>(0.25f, 0.25f, 0.5f, 0.5f); // 400 by 300 at (200, 150)
  slot->DragItemHovering = true;
  CombinerRenderingOptions o;
  slot->DrawImage(page.g, FlatRef(100, 100, 0x00FF00), o);
  // Light around the message, the message dark, the page outside untouched.
  int light = 0, dark = 0;
  // Scans the slot from 10 pixels inside its edges, which keeps the outline out of the counts. Of
  // these 380 * 280 = 106400 pixels more than half must be white, and over 200 dark enough to be
  // lettering.
  for (int y = 160; y < 440; ++y)
    for (int x = 210; x < 590; ++x) {
      const uint32_t p = page.at(x, y);
      light += p == 0xFFFFFFu;
      dark += qGray(p) < 80;
    }
  EXPECT_GT(light, 380 * 280 / 2);
  EXPECT_GT(dark, 200);
  EXPECT_EQ(page.at(100, 100), 0u);
}

TEST(imageLayoutObject, AnEmptyTurnedSlotTurnsItsLinesNotItsOutline) {
  RecordedPage page(400, 400);
  auto slot = Box<imageLayoutObject>(0.1f, 0.1f, 0.8f, 0.8f);
  slot->Rotation = 30;
  CombinerRenderingOptions o;
  slot->DrawImage(page.g, nullptr, o);
  for (const auto& [call, text] : page.shapes<StringShape>())
    EXPECT_DOUBLE_EQ(text->Rotation, 30 * std::numbers::pi / 180);
  // The outline keeps the box's upright 320 by 320 although the slot is turned by 30 degrees.
  EXPECT_EQ(page.named("DrawRect").at(0).args, (std::vector<double>{40, 40, 320, 320}));
}

TEST(imageLayoutObject, TheSelectionFrameLiesInsideTheSlotOnScreenOnly) {
  HostScope scope;
  struct Case {
    bool hiRes;
    float thickness;
    // On screen a selected slot gets the selection frame even without a line. With hiRes the
    // selection is ignored, and only a thickness above 0 gives a frame, in the line's own colour.
    bool frame, selection;
  } cases[] = {{false, 0, true, true}, {true, 0, false, false}, {true, 0.002f, true, false}};
  for (const Case& c : cases) {
    RecordedPage page(1000, 500);
    auto slot = Box<imageLayoutObject>(0.1f, 0.2f, 0.4f, 0.6f); // 400 by 300 at (100, 100)
    slot->Selected = true;
    slot->LineThickness = c.thickness;
    slot->LineColor = Color(1, 2, 3);
    CombinerRenderingOptions o;
    o.hiRes = c.hiRes;
    o.ScaleMode = 2;
    slot->DrawImage(page.g, FlatRef(50, 50, 0x00FF00), o);
    auto frames = page.shapes<RectShape>();
    ASSERT_EQ(frames.size(), c.frame ? 1u : 0u);
    if (!c.frame)
      continue;
    const auto& [call, f] = frames[0];
    EXPECT_EQ(call.args, (std::vector<double>{300, 250}));
    EXPECT_EQ(f->Fill, 0);
    EXPECT_EQ(f->Border, 100);
    EXPECT_EQ(f->Rotation, 0);
    if (c.selection) {
      EXPECT_NEAR(f->BorderWidth, 20, 1e-9);
      // A border is centred on its shape's edge, so the shape is made smaller by one band, 400 -
      // 20 = 380. The band then runs from x 100 to 120 and stays inside the slot, which the probes
      // at 101, 118 and 122 confirm.
      EXPECT_NEAR(f->Width, 380, 1e-9);
      EXPECT_NEAR(f->Height, 280, 1e-9);
      EXPECT_EQ(f->BorderColor, Color(10, 20, 200));
      EXPECT_EQ(page.at(101, 200), 0x0A14C8u); // the band's outer edge is the slot's
      EXPECT_EQ(page.at(118, 200), 0x0A14C8u);
      EXPECT_EQ(page.at(122, 200), 0x00FF00u);
    } else {
      // The slot's line thickness is a fraction of the page's width: 0.002 * 1000 = 2 pixels.
      EXPECT_NEAR(f->BorderWidth, 2, 1e-6);
      EXPECT_EQ(f->BorderColor, Color(1, 2, 3));
    }
  }
}

TEST(imageLayoutObject, AThinLineFrameIsABandCentredOnTheSlotsEdge) {
  RecordedPage page(3000, 1000);
  auto slot = Box<imageLayoutObject>(0.1f, 0.1f, 0.5f, 0.5f); // 1500 by 500 at (300, 100)
  slot->LineThickness = 0.001f;
  slot->LineColor = Color(0, 0, 255);
  CombinerRenderingOptions o;
  o.ScaleMode = 2;
  o.hiRes = true;
  slot->DrawImage(page.g, FlatRef(64, 64, 0xFF0000), o);
  auto frame = page.shapes<RectShape>().at(0).second;
  EXPECT_NEAR(frame->BorderWidth, 3, 1e-4);
  // Unlike the selection, the line frame keeps the slot's full size, so half of its band lies
  // outside. Three pixels centred on x 300 reach from 298.5 to 301.5: 297 is still page and 302
  // already picture.
  EXPECT_EQ(frame->Width, 1500);
  EXPECT_EQ(frame->Height, 500);
  const int y = 350;
  EXPECT_EQ(page.at(297, y), 0xFFFFFFu);
  EXPECT_EQ(page.at(299, y), 0x0000FFu);
  EXPECT_EQ(page.at(300, y), 0x0000FFu);
  EXPECT_EQ(page.at(302, y), 0xFF0000u);
}

TEST(imageLayoutObject, FillMeetsTheCornerAndFitIsCentred) {
  // A landscape picture in a portrait slot of 200 by 400 at (100, 50).
  for (int mode : {1, 2}) {
    RecordedPage page(1000, 1000);
    auto slot = Box<imageLayoutObject>(0.1f, 0.05f, 0.2f, 0.4f);
    CombinerRenderingOptions o;
    o.ScaleMode = mode;
    slot->DrawImage(
        page.g, CombinerItemRef::createWithPicture(Halves(400, 200, true, 0xFF0000, 0x0000FF)), o);
    const auto drawn = page.named("DrawPicture");
    ASSERT_EQ(drawn.size(), 1u);
    const std::vector<double>& a = drawn[0].args;
    if (mode == 2) {
      // Filling takes the whole slot as the target, so the 400 by 200 picture has to be cropped at
      // its sides to keep its shape.
      EXPECT_EQ(a[0], 100);
      EXPECT_EQ(a[1], 50);
      EXPECT_EQ(a[8], 200);
      EXPECT_EQ(a[9], 400);
    } else {
      // Fitting halves the picture to 200 by 100. The width is then used up, and the remaining
      // height is split evenly, (400 - 100) / 2 = 150.
      EXPECT_EQ(a[8], 200);
      EXPECT_EQ(a[9], 100);
      EXPECT_EQ(a[0], 100);
      EXPECT_EQ(a[1], 50 + 150); // an empty band of 150 above and below
    }
  }
}

TEST(imageLayoutObject, ASlotWhosePictureCannotBeHadStaysBlank) {
  auto gone = std::make_shared<CombinerItemRef>();
  gone->File = FolderItem::FromPath("/nonexistent/photo.jpg");
  RecordedPage page(400, 300);
  auto slot = Box<imageLayoutObject>(0, 0, 1, 1);
  slot->LineThickness = 0.01f;
  slot->Selected = true;
  CombinerRenderingOptions o;
  slot->DrawImage(page.g, gone, o);
  // An item whose file cannot be read differs from no item at all: there is no placeholder, and
  // neither the line nor the selection is drawn, although both are set.
  EXPECT_TRUE(page.calls.empty());
}
