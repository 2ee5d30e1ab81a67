/*
 * Compares the drawing helpers with expected pixels: captions with icons, clipped strings, icon
 * variants, gradients, drop shadows and Quartz contexts. Most tests draw into a small in-memory
 * picture, end its graphics so that the drawing is finished, and then read scan lines. Captions
 * are checked by drawing the expected text a second time with the placement rule written out here,
 * because text widths depend on the font. In masks, black means opaque and white means
 * transparent.
 */
#include "uikit/windows/InterfaceKitSupport.h"

#include <gtest/gtest.h>

#include "platform/coregraphics/CGBitmapContext.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/System.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/controls/ifkColors.h"

using namespace InterfaceKitSupport;

namespace {

// The fore colour stays white afterwards, so a helper that forgot to set its own colour would
// leave no mark on the picture.
PictureRef whitePicture(int w, int h) {
  PictureRef p = Picture::Create(w, h, 32);
  p->graphics().ForeColor = RGB(255, 255, 255);
  p->graphics().FillRect(0, 0, w, h);
  return p;
}

// The bounding box of the pixels that are not white: {left, top, right, bottom}, -1 when none.
std::array<int, 4> inked(Picture& p) {
  // Drawing must be finished before the pixels are read.
  p.graphics().end();
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.constScanLine(y)[x] != makePixel(255, 255, 255)) {
        // -1 stands for unset. Taking the minimum with it would keep -1 for good, so the first
        // inked column is stored as it is.
        box[0] = box[0] < 0 ? x : std::min(box[0], x);
        // Rows are visited from the top, so the first inked row is the top edge and the latest one
        // the bottom edge.
        box[1] = box[1] < 0 ? y : box[1];
        box[2] = std::max(box[2], x);
        box[3] = y;
      }
  return box;
}

PictureRef blackIcon(int w, int h) {
  PictureRef icon = Picture::Create(w, h, 32); // black, no mask
  return icon;
}

TEST(DrawCaptionAndIcon, IconAloneIsPlacedByAlignment) {
  struct Case {
    // The remainder by 3 picks the column: 0 centre, 1 left, 2 right, with a margin of 8. The
    // group of three picks the row: 0 to 2 middle, 3 to 5 top, 6 to 8 bottom, with a margin of 2.
    // So 2 gives x = 100 - 10 - 8 = 82 and 7 gives y = 40 - 6 - 2 = 32. Values outside 0 to 8 fall
    // back to position 0 in the direction that alignment controls.
    int alignment;
    ifkIconPlacement placement;
    int x, y;
  };
  // A 10 by 6 icon in a 100 by 40 box; an icon left of the caption is always
  // centred vertically, one above it is always centred horizontally.
  const Case cases[] = {
      {0, ifkIconPlacement::Left, 45, 17},  {1, ifkIconPlacement::Left, 8, 17},
      {2, ifkIconPlacement::Left, 82, 17},  {4, ifkIconPlacement::Left, 8, 17},
      {8, ifkIconPlacement::Left, 82, 17},  {9, ifkIconPlacement::Left, 0, 17},
      {0, ifkIconPlacement::Above, 45, 17}, {3, ifkIconPlacement::Above, 45, 2},
      {7, ifkIconPlacement::Above, 45, 32}, {-1, ifkIconPlacement::Above, 45, 0},
  };
  for (const Case& c : cases) {
    PictureRef p = whitePicture(100, 40);
    DrawCaptionAndIcon(&p->graphics(), "", 0, 0, 100, 40, c.alignment, ifkTextStyle::Plain,
                       blackIcon(10, 6), c.placement, ifkIconStyle::Plain, ifkThemeState::Active);
    const auto box = inked(*p);
    EXPECT_EQ(box[0], c.x) << c.alignment;
    EXPECT_EQ(box[1], c.y) << c.alignment;
    // The right edge is inclusive, so a 10 pixel wide icon ends at x + 9.
    EXPECT_EQ(box[2], c.x + 9) << c.alignment;
  }
}

TEST(DrawCaptionAndIcon, OtherIconStylesDrawNoIcon) {
  PictureRef p = whitePicture(40, 20);
  DrawCaptionAndIcon(&p->graphics(), "", 0, 0, 40, 20, 0, ifkTextStyle::Plain, blackIcon(8, 8),
                     ifkIconPlacement::Left, static_cast<ifkIconStyle>(7), ifkThemeState::Active);
  // -1 means that no pixel was touched at all.
  EXPECT_EQ(inked(*p)[0], -1);
}

// Draws the expected text where the caption rule puts it, for comparison.
QImage expectedCaption(const std::string& text, int width, int height, int alignment,
                       int iconWidth) {
  PictureRef p = whitePicture(width, height);
  Graphics& g = p->graphics();
  g.TextSize = 12;
  const int tw = static_cast<int>(g.StringWidth(text));
  // The gap of 4 belongs to the content only when there is an icon; caption and icon are then
  // aligned as one block.
  const int cw = tw + (iconWidth ? iconWidth + 4 : 0);
  const int ch = static_cast<int>(g.TextHeight());
  // In a box 200 wide with content 60 wide, this gives 70 for centre, 8 for left and 132 for
  // right.
  int x = alignment % 3 == 0 ? (width - cw) / 2 : alignment % 3 == 1 ? 8 : width - cw - 8;
  const int y = alignment < 3 ? (height - ch) / 2 : alignment < 6 ? 2 : height - ch - 2;
  if (iconWidth) {
    g.DrawPicture(*blackIcon(iconWidth, 4), x, (height - 4) / 2);
    x += iconWidth + 4;
  }
  g.ForeColor = ifkColors::TextActive();
  // DrawString takes the baseline, so the ascent is added to the top of the text.
  g.DrawString(text, x, y + g.TextAscent());
  g.end();
  // A deep copy, because the picture that owns the pixels is released when the function returns.
  return p->image().copy();
}

QImage drawnCaption(const std::string& caption, int width, int height, int alignment,
                    int iconWidth) {
  PictureRef p = whitePicture(width, height);
  Graphics& g = p->graphics();
  // Must match the size used in expectedCaption, since the two images are compared pixel by pixel.
  g.TextSize = 12;
  DrawCaptionAndIcon(&g, caption, 0, 0, width, height, alignment, ifkTextStyle::Plain,
                     iconWidth ? blackIcon(iconWidth, 4) : nullptr, ifkIconPlacement::Left,
                     ifkIconStyle::Plain, ifkThemeState::Active);
  g.end();
  return p->image().copy();
}

TEST(DrawCaptionAndIcon, CaptionTextAndPlace) {
  PictureRef probe = whitePicture(10, 10);
  probe->graphics().TextSize = 12;
  const double w = probe->graphics().StringWidth("Photographs");
  // Room for about half the caption: room / average width - 1 characters, then "…".
  const int box = static_cast<int>(w / 2) + 4;
  // The caption loses 4 pixels of room to margins, and one character makes way for the ellipsis.
  // If the text were 66 wide, box would be 37, the average character 6, and 33 / 6 - 1 = 4.5 would
  // keep 4 characters: "Phot…".
  const int keep = static_cast<int>((box - 4) / (static_cast<int>(w) / 11.0) - 1);
  const std::string cut = std::string("Photographs").substr(0, keep) + "…";
  struct Case {
    std::string caption, shown;
    int width, alignment, icon;
  };
  // A doubled ampersand shows as one, a single one disappears, and "@€" also stands for an
  // ampersand. The last two cases cover clipping and an icon beside the text.
  const Case cases[] = {
      {"Save && Close", "Save & Close", 200, 0, 0},
      {"&Save", "Save", 200, 5, 0},
      {"A @€ B", "A & B", 200, 7, 0},
      {"Photographs", cut, box, 0, 0},
      {"Go", "Go", 120, 1, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(drawnCaption(c.caption, c.width, 30, c.alignment, c.icon),
              expectedCaption(c.shown, c.width, 30, c.alignment, c.icon))
        << c.caption;
}

TEST(DrawCaptionAndIcon, NoRoomLeavesTheEllipsisAlone) {
  // Only 8 - 4 = 4 pixels are left. With characters 6 wide, 4 / 6 - 1 is negative, so no character
  // is kept.
  EXPECT_EQ(drawnCaption("Photographs", 8, 30, 0, 0), expectedCaption("…", 8, 30, 0, 0));
}

TEST(DrawCaptionAndIcon, WhiteOnDarkIsWhiteWhateverTheState) {
  PictureRef p = Picture::Create(120, 30, 32); // black
  Graphics& g = p->graphics();
  g.TextSize = 14;
  DrawCaptionAndIcon(&g, "MMMM", 0, 0, 120, 30, 0, ifkTextStyle::WhiteOnDark, nullptr,
                     ifkIconPlacement::Left, ifkIconStyle::Plain, ifkThemeState::Inactive);
  g.end();
  int bright = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      bright += red(p->constScanLine(y)[x]) > 200 && blue(p->constScanLine(y)[x]) > 200;
  EXPECT_GT(bright, 20);
}

TEST(ClipString, KeepsOneCharacterFewerThanACaption) {
  PictureRef p = whitePicture(10, 10);
  Graphics& g = p->graphics();
  const std::string text = "abcdefghij";
  const int tw = static_cast<int>(g.StringWidth(text));
  // A text exactly as wide as the room is not clipped.
  EXPECT_EQ(ClipString(g, text, tw), text);
  const int half = tw / 2;
  // Two characters are given up here, against one in a caption. With a text 60 wide, half is 30
  // and 30 / 6 - 2 = 3, which gives "abc…".
  const int keep = static_cast<int>(half / (tw / 10.0) - 2);
  EXPECT_EQ(ClipString(g, text, half), text.substr(0, keep) + "…");
  EXPECT_EQ(ClipString(g, text, 0), "…");
  // An empty text stays empty, without an ellipsis, even when the width is negative.
  EXPECT_EQ(ClipString(g, "", -5), "");
}

TEST(IconVariants, DisabledPressedAndEngravedMaps) {
  PictureRef icon = Picture::Create(2, 1, 32);
  icon->scanLine(0)[0] = makePixel(200, 100, 128);
  icon->scanLine(0)[1] = makePixel(10, 20, 30);
  PictureRef mask = icon->Mask(true);
  mask->scanLine(0)[0] = makePixel(3, 3, 3);
  mask->scanLine(0)[1] = makePixel(255, 255, 255);

  PictureRef disabled = AsDisabledIcon(*icon);
  // The three mask values checked in this test fit 128 + v / 2 in whole numbers: 3 gives 129, 255
  // stays 255 and 0 gives 128. Opaque parts become half transparent and transparent parts stay so,
  // while the colours are kept.
  EXPECT_EQ(red(disabled->Mask()->constScanLine(0)[0]), 129);
  EXPECT_EQ(red(disabled->Mask()->constScanLine(0)[1]), 255);
  EXPECT_EQ(disabled->constScanLine(0)[0], makePixel(200, 100, 128));

  PictureRef pressed = AsPressedIcon(*icon);
  // Each channel drops by 128 and stops at 0: 200 becomes 72, while 100 and 128 become 0. The mask
  // is unchanged.
  EXPECT_EQ(pressed->constScanLine(0)[0], makePixel(72, 0, 0));
  EXPECT_EQ(red(pressed->Mask()->constScanLine(0)[0]), 3);

  // The source stays as it was.
  EXPECT_EQ(icon->constScanLine(0)[0], makePixel(200, 100, 128));
  EXPECT_EQ(red(icon->Mask()->constScanLine(0)[0]), 3);

  // This icon has no mask, so the disabled version has to create one.
  PictureRef opaque = Picture::Create(3, 3, 32);
  PictureRef half = AsDisabledIcon(*opaque);
  EXPECT_EQ(red(half->Mask()->constScanLine(2)[2]), 128);
}

TEST(IconVariants, EngravedAddsALightLineBelowTheLowerEdges) {
  PictureRef icon = Picture::Create(16, 16, 32); // black
  PictureRef mask = icon->Mask(true);
  // The upper eight rows are opaque, so the icon's lower edge lies between rows 7 and 8.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      mask->scanLine(y)[x] = y < 8 ? makePixel(0, 0, 0) : makePixel(255, 255, 255);
  PictureRef engraved = AsEngraved(*icon);
  ASSERT_EQ(engraved->Width(), 16);
  // One row is added so that an icon reaching its last row still has space for the line below it.
  ASSERT_EQ(engraved->Height(), 17);
  // Black and opaque where the icon is, a white opaque line under its lower edge.
  EXPECT_EQ(engraved->constScanLine(3)[5], makePixel(0, 0, 0));
  EXPECT_EQ(red(engraved->Mask()->constScanLine(3)[5]), 0);
  EXPECT_EQ(engraved->constScanLine(8)[5], makePixel(255, 255, 255));
  EXPECT_EQ(red(engraved->Mask()->constScanLine(8)[5]), 0);
  EXPECT_EQ(red(engraved->Mask()->constScanLine(9)[5]), 255);

  // The inversed form swaps the two colours: white icon, black line.
  PictureRef inversed = AsEngravedInversed(*icon);
  EXPECT_EQ(inversed->constScanLine(3)[5], makePixel(255, 255, 255));
  EXPECT_EQ(inversed->constScanLine(8)[5], makePixel(0, 0, 0));

  PictureRef plain = AsEngraved(*Picture::Create(4, 4, 32));
  // Without a mask the whole square counts as opaque, so the line falls in the added row 4 and the
  // result needs no mask either.
  EXPECT_FALSE(plain->HasMask());
  EXPECT_EQ(plain->constScanLine(4)[0], makePixel(255, 255, 255));
}

TEST(DrawGradient, RowsRunFromStartToEnd) {
  PictureRef p = whitePicture(4, 12);
  DrawGradient(&p->graphics(), 0, 0, 4, 10, RGB(0, 0, 0), RGB(90, 180, 9), 0);
  p->graphics().end();
  // The step is the difference divided by height - 1: 90 / 9 = 10 for red. Row 9 therefore has
  // exactly the end colour, and row 10 lies outside the gradient.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(p->constScanLine(i)[1], makePixel(10 * i, 20 * i, i)) << i;
  EXPECT_EQ(p->constScanLine(10)[1], makePixel(255, 255, 255));
  EXPECT_FALSE(p->graphics().UseOldRenderer);
}

TEST(DrawGradient, ShortHeightsAndOtherModes) {
  PictureRef p = whitePicture(3, 12);
  Graphics& g = p->graphics();
  // With a height of 1 there is no distance to divide by; the single row takes the start colour.
  DrawGradient(&g, 0, 0, 3, 1, RGB(7, 8, 9), RGB(200, 200, 200), 0);
  // A height of 0 draws nothing, so row 1 stays white.
  DrawGradient(&g, 0, 1, 3, 0, RGB(1, 1, 1), RGB(1, 1, 1), 0);
  g.end();
  EXPECT_EQ(p->constScanLine(0)[0], makePixel(7, 8, 9));
  EXPECT_EQ(p->constScanLine(1)[0], makePixel(255, 255, 255));

  // Mirrored, height 11: rows 0 to 9, the end colour in the middle, row 10 untouched.
  PictureRef m = whitePicture(3, 11);
  // Each half has 11 / 2 = 5 rows: 0 to 4 run to the end colour and 5 to 9 run back, which leaves
  // the odd row over.
  DrawGradient(&m->graphics(), 0, 0, 3, 11, RGB(0, 0, 0), RGB(40, 40, 40), 1);
  m->graphics().end();
  EXPECT_EQ(m->constScanLine(0)[0], makePixel(0, 0, 0));
  EXPECT_EQ(m->constScanLine(4)[0], makePixel(40, 40, 40));
  EXPECT_EQ(m->constScanLine(5)[0], makePixel(40, 40, 40));
  EXPECT_EQ(m->constScanLine(9)[0], makePixel(0, 0, 0));
  EXPECT_EQ(m->constScanLine(10)[0], makePixel(255, 255, 255));

  PictureRef solid = whitePicture(3, 3);
  // Mode 2 fills with the end colour. Mode 5 draws nothing, or the black of the next call would
  // replace it.
  DrawGradient(&solid->graphics(), 0, 0, 3, 3, RGB(1, 2, 3), RGB(4, 5, 6), 2);
  DrawGradient(&solid->graphics(), 0, 0, 3, 3, RGB(0, 0, 0), RGB(0, 0, 0), 5);
  solid->graphics().end();
  EXPECT_EQ(solid->constScanLine(2)[2], makePixel(4, 5, 6));
}

TEST(QuartzContext, FlippedContextsRunFromTheTopLeft) {
  EXPECT_EQ(CreateCGContext(nullptr, true), nullptr);
  PictureRef p = whitePicture(20, 20);
  CGContextRef c = CreateCGContext(&p->graphics(), true);
  ASSERT_NE(c, nullptr);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextFillRect(c, CGRect{{2, 3}, {4, 5}});
  ReleaseQDCGRef(c);
  const auto box = inked(*p);
  // The rectangle starts at (2, 3) and measures 4 by 5, so its last column is 5 and its last row
  // 7. An unflipped context would place it lower in the picture.
  EXPECT_EQ(box, (std::array<int, 4>{2, 3, 5, 7}));
  ReleaseQDCGRef(nullptr);
}

TEST(QuartzContext, AContextItDidNotMakeIsAnErrorAndEndsNothing) {
  PictureRef p = whitePicture(4, 4);
  ReleaseQDCGRef(CreateCGContext(&p->graphics(), false)); // the table exists now
  CGColorSpaceRef rgb = CGColorSpaceCreateDeviceRGB();
  CGContextRef foreign =
      CGBitmapContextCreate(nullptr, 4, 4, 8, 0, rgb, kCGImageAlphaPremultipliedLast);
  EXPECT_THROW(ReleaseQDCGRef(foreign), KeyNotFoundException);
  // The failed release left this context alone, so the test still owns it and frees it.
  CGContextRelease(foreign);
  CGColorSpaceRelease(rgb);
}

TEST(DrawDropShadow, TheShadowFallsBelowTheRectangle) {
  PictureRef p = whitePicture(60, 60);
  DrawDropShadow(&p->graphics(), 20, 10, 20, 20, 0, 5, 5, 1);
  p->graphics().end();
  // The rectangle is black; the shadow darkens the rows below it more than those above.
  EXPECT_EQ(p->constScanLine(20)[30], makePixel(0, 0, 0));
  // The rectangle covers rows 10 to 29. Row 33 is four rows past its edge and row 7 only three, so
  // without the downward offset of 5 the row below could not be the darker one.
  const int below = red(p->constScanLine(33)[30]);
  const int above = red(p->constScanLine(7)[30]);
  EXPECT_LT(below, 250);
  EXPECT_LT(below, above);
  // A null graphics is accepted: the call has to return without drawing.
  DrawDropShadow(static_cast<Graphics*>(nullptr), 0, 0, 1, 1, 0, 5, 5, 1);
}

} // namespace
