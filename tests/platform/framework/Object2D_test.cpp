/*
 * Draws small vector shapes onto white pictures and checks single pixels well inside or just
 * outside the expected outline. DrawObject places a shape's origin at the given pixel, and Scale
 * and Rotation act about that origin. Each expected position is therefore the anchor plus the
 * turned and scaled offset, with y growing downwards. Pixels are read through a helper that first
 * closes the picture's open drawing.
 */
#include "platform/framework/Object2D.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/framework/Graphics.h"

namespace {

PictureRef White(int w, int h) {
  auto p = Picture::Create(w, h);
  p->image().fill(makePixel(255, 255, 255));
  return p;
}

Pixel32 At(Picture& p, int x, int y) {
  // Ends the open drawing so that its result is in the pixels before they are read. Setting the
  // top byte keeps whatever the drawing left there out of the comparison.
  p.graphics().end();
  return p.constScanLine(y)[x] | 0xFF000000u;
}

// A square figure of side 2 * h around the origin.
std::shared_ptr<FigureShape> Square(float h) {
  // The four edges run head to tail and close the outline.
  auto f = FigureShape::Create();
  f->AddLine(-h, -h, h, -h);
  f->AddLine(h, -h, h, h);
  f->AddLine(h, h, -h, h);
  f->AddLine(-h, h, -h, -h);
  return f;
}

} // namespace

TEST(Object2D, FigureIsFilledAroundItsOriginAtThePixel) {
  auto pic = White(40, 40);
  auto f = Square(5);
  f->FillColor = RGB(255, 0, 0);
  pic->graphics().DrawObject(*f, 20, 10);
  // Square(5) at (20, 10) covers x 15 to 25 and y 5 to 15. So (16, 6) is just inside a corner and
  // (26, 10) just outside the right edge. (20, 30) is where the square would land if y were
  // counted from the bottom of the 40 high picture.
  EXPECT_EQ(At(*pic, 20, 10), makePixel(255, 0, 0));
  EXPECT_EQ(At(*pic, 16, 6), makePixel(255, 0, 0));
  EXPECT_EQ(At(*pic, 26, 10), makePixel(255, 255, 255));
  EXPECT_EQ(At(*pic, 20, 30), makePixel(255, 255, 255));
}

TEST(Object2D, ScaleAndRotationActAboutTheOrigin) {
  auto pic = White(60, 60);
  auto f = FigureShape::Create();
  // A thin bar to the right of the origin: 0..10 by -1..1.
  f->AddLine(0, -1, 10, -1);
  f->AddLine(10, -1, 10, 1);
  // The outline is left open between (0, 1) and (0, -1), and is still expected to be filled.
  f->AddLine(10, 1, 0, 1);
  f->Scale = 2;
  f->Rotation = std::numbers::pi / 2; // clockwise on the picture: the bar points down
  pic->graphics().DrawObject(*f, 30, 30);
  // Scaled by 2 the bar is 20 long and 4 thick, and turned it covers x 28 to 32 and y 30 to 50. At
  // scale 1 it would end at y 40, so ink at y 45 checks the scale too. (45, 30) is where the
  // unturned bar would be.
  EXPECT_EQ(At(*pic, 30, 45), makePixel(0, 0, 0));
  EXPECT_EQ(At(*pic, 45, 30), makePixel(255, 255, 255));
  // Scale 0 draws nothing.
  auto clean = White(20, 20);
  f->Scale = 0;
  clean->graphics().DrawObject(*f, 10, 10);
  EXPECT_EQ(At(*clean, 10, 10), makePixel(255, 255, 255));
}

TEST(Object2D, GroupMembersAndCurvesAreDrawnWithTheirOwnColours) {
  auto pic = White(40, 40);
  auto g = Group2D::Create();
  auto line = CurveShape::Create();
  line->X = -10;
  line->X2 = 10;
  line->BorderWidth = 2;
  line->BorderColor = RGB(0, 0, 255);
  g->Append(line);
  auto oval = OvalShape::Create();
  oval->X = -3;
  oval->Y = 5;
  oval->Width = 6;
  oval->Height = 6;
  oval->FillColor = RGB(0, 200, 0);
  g->Append(oval);
  ASSERT_EQ(g->Count(), 2);
  // An index just past the last member gives an empty reference.
  EXPECT_FALSE(g->Item(2));
  pic->graphics().DrawObject(*g, 20, 20);
  // Members are placed relative to the group's anchor (20, 20): the line runs from x 10 to 30 at y
  // 20, and the oval fills 17 to 23 by 25 to 31, with its centre at (20, 28).
  EXPECT_EQ(At(*pic, 12, 20), makePixel(0, 0, 255));
  EXPECT_EQ(At(*pic, 20, 28), makePixel(0, 200, 0));
}

TEST(Object2D, CloneIsDeepSoThePrototypeStaysUnchanged) {
  auto g = Group2D::Create();
  auto member = Square(2);
  g->Append(member);
  Object2DRef copy = g->Clone();
  auto& copied = static_cast<Group2D&>(*copy);
  // If the clone shared its members with the prototype, this colour would show up in member as
  // well.
  copied.Item(0)->FillColor = RGB(1, 2, 3);
  copied.Rotation = 1;
  EXPECT_EQ(member->FillColor, Color());
  EXPECT_EQ(g->Rotation, 0);
}

TEST(Object2D, OldRendererFillsASelfCrossingOutlineByTheEvenOddRule) {
  // A five-pointed star drawn point to point: its middle is inside twice.
  auto star = FigureShape::Create();
  star->AddLine(-16.1f, 23, 0, -23);
  star->AddLine(0, -23, 16.1f, 23);
  star->AddLine(16.1f, 23, -23, -6.9f);
  star->AddLine(-23, -6.9f, 23, -6.9f);
  star->AddLine(23, -6.9f, -16.1f, 23);
  auto oldPic = White(60, 60), newPic = White(60, 60);
  oldPic->graphics().UseOldRenderer = true;
  oldPic->graphics().DrawObject(*star, 30, 30);
  newPic->graphics().DrawObject(*star, 30, 30);
  // (30, 32) lies in the star's middle, which the outline goes round twice: even-odd counts that
  // as outside, while the new renderer fills it. (30, 10) is in the top point, enclosed once, so
  // the old renderer fills it too.
  EXPECT_EQ(At(*oldPic, 30, 32), makePixel(255, 255, 255));
  EXPECT_EQ(At(*newPic, 30, 32), makePixel(0, 0, 0));
  EXPECT_EQ(At(*oldPic, 30, 10), makePixel(0, 0, 0));
}

TEST(Object2D, RectanglesAreFilledAndOutlinedOpaquelyAndTurnAboutTheOrigin) {
  auto pic = White(60, 60);
  auto r = RectShape::Create();
  r->X = -10;
  r->Y = -5;
  r->Width = 20;
  r->Height = 10;
  r->FillColor = RGB(255, 0, 0);
  r->BorderColor = RGB(0, 0, 255);
  r->BorderWidth = 2;
  r->Rotation = std::numbers::pi / 2; // a quarter turn: 10 wide and 20 high
  pic->graphics().DrawObject(*r, 30, 30);
  // Turned, the rectangle covers x 25 to 35 and y 20 to 40. (30, 22) is inside only because of the
  // turn, (30, 20) is on the turned outline, and (38, 30) would be red without the turn.
  EXPECT_EQ(At(*pic, 30, 30), makePixel(255, 0, 0));
  EXPECT_EQ(At(*pic, 30, 22), makePixel(255, 0, 0));
  EXPECT_EQ(At(*pic, 30, 20), makePixel(0, 0, 255));
  EXPECT_EQ(At(*pic, 38, 30), makePixel(255, 255, 255));
  // Width 0 outlines nothing.
  auto plain = White(20, 20);
  auto r2 = RectShape::Create();
  r2->Width = 10;
  r2->Height = 10;
  r2->FillColor = RGB(0, 255, 0);
  r2->BorderWidth = 0;
  plain->graphics().DrawObject(*r2, 5, 5);
  EXPECT_EQ(At(*plain, 5, 5), makePixel(0, 255, 0));
}

TEST(Object2D, RoundRectanglesLeaveTheirCornersOut) {
  auto pic = White(60, 60);
  auto r = RoundRectShape::Create();
  r->Width = 40;
  r->Height = 40;
  r->CornerWidth = 20;
  r->CornerHeight = 20;
  r->FillColor = RGB(0, 0, 0);
  r->BorderWidth = 0;
  pic->graphics().DrawObject(*r, 10, 10);
  // The shape spans 10 to 50 both ways. (11, 11) and (30, 11) are equally close to the top edge,
  // but only the first is in a corner that the rounding cuts away.
  EXPECT_EQ(At(*pic, 11, 11), makePixel(255, 255, 255));
  EXPECT_EQ(At(*pic, 30, 11), makePixel(0, 0, 0));
  EXPECT_EQ(At(*pic, 20, 20), makePixel(0, 0, 0));
}

TEST(Object2D, TextIsCentredOnItsAnchorWithItsBaselineThere) {
  auto pic = White(200, 80);
  auto t = StringShape::Create();
  t->Text = "MMMM";
  t->TextSize = 30;
  t->FillColor = RGB(0, 0, 0);
  pic->graphics().DrawObject(*t, 100, 50);
  // Starts with the bounds crossed over, so the first inked pixel sets all four. With no ink at
  // all the middle would come out as 99.5 and pass the centring check; the lower limit on bottom
  // is what fails then.
  int left = 200, right = -1, top = 80, bottom = -1;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 200; ++x)
      if (At(*pic, x, y) != makePixel(255, 255, 255)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_NEAR((left + right) / 2.0, 100, 3);
  // A capital M has nothing below its baseline, so the ink has to end at the anchor's y of 50,
  // give or take a few pixels.
  EXPECT_LE(bottom, 50);
  EXPECT_GE(bottom, 47);
  EXPECT_LT(top, 35);
  // A quarter turn clockwise lays the letters right of their baseline, reading downwards.
  auto turned = White(80, 200);
  t->Rotation = std::numbers::pi / 2;
  turned->graphics().DrawObject(*t, 30, 100);
  int leftInk = 0, rightInk = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 80; ++x)
      if (At(*turned, x, y) != makePixel(255, 255, 255))
        ++(x < 30 ? leftInk : rightInk);
  // The baseline now runs down x 30 and the letters' tops point right. The count on the right
  // guards against passing with nothing drawn.
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 100);
}
