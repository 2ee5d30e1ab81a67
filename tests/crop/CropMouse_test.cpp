/*
 * Plays mouse presses, drags and hovers into the crop module and checks the frame, the pointer and
 * the painted overlay. Pass prepares a module on a recording processor and a fake canvas, and
 * OpenCropModule opens the protected mouse steps to the tests. A press chooses the handle that
 * later drag steps move, so each drag test presses first. Positions and frame are fractions of the
 * picture, while the overlay tests read pixels from a small preview.
 */
#include <gtest/gtest.h>

#include "CropTestSupport.h"
#include "tests/engine/EngineFakes.h"

namespace {

// Horizontal half of an offset or size; the pair must be set.
double L(const PairRef& p) {
  return p->Left.DoubleValue();
}
// Vertical half of the same.
double R(const PairRef& p) {
  return p->Right.DoubleValue();
}

// Lists the pointers in the order they were set. A nil cursor is listed as BlankCursor, so it
// still counts as an entry and cannot go unnoticed.
std::vector<Qt::CursorShape> shapes(const FakeCanvas& canvas) {
  std::vector<Qt::CursorShape> out;
  for (const MouseCursorRef& c : canvas.cursors)
    out.push_back(c ? c->Cursor.shape() : Qt::BlankCursor);
  return out;
}

// A pass on a 3000 x 2000 photo with the frame at left 0.3, top 0.2, right
// 0.8 and bottom 0.7 (edges 0.05 off them are exact) in free form.
struct Pass {
  // The order of the members matters: the host refers to the processor, so it is built after it
  // and destroyed before it.
  RecordingProcessor processor;
  FakeCropHost host{processor};
  FakeCanvas canvas;
  std::shared_ptr<OpenCropModule> m = effectModule::Make<OpenCropModule>();
  Pass() {
    // The canvas has to be in place before a press or hover, since the pointers are recorded
    // there.
    processor.myDisplay = &canvas;
    processor.Document = DocumentOf(3000, 2000);
    m->Prepare(processor);
    // Set after Prepare, which would otherwise replace this frame with the document's.
    m->CropOffset = Pair::Create(0.3, 0.2);
    m->CropSize = Pair::Create(0.5, 0.5);
    // Prepare leaves the ratio of the stored rectangle, 3:2 here, which would bind the drags; 0:0
    // releases it.
    m->CropRatio = Pair::Create(0, 0);
  }
};

struct Point {
  const char* name;
  // Fractions of the picture; below 0 or above 1 lies beside it.
  float x, y;
  int handle;               // what a press there picks
  Qt::CursorShape pressed;  // the pointer the press sets (BlankCursor: none)
  Qt::CursorShape hovering; // the pointer hover sets
};

const Point kPoints[] = {
    {"top-left corner", 0.3f, 0.2f, 1, Qt::SizeFDiagCursor, Qt::SizeFDiagCursor},
    {"bottom-left corner", 0.3f, 0.7f, 2, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor},
    {"top-right corner", 0.8f, 0.2f, 3, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor},
    {"bottom-right corner", 0.8f, 0.7f, 4, Qt::SizeFDiagCursor, Qt::SizeFDiagCursor},
    {"inside", 0.55f, 0.45f, 5, Qt::ClosedHandCursor, Qt::OpenHandCursor},
    {"exactly 0.05 off the top-left corner", 0.25f, 0.25f, 0, Qt::BlankCursor, Qt::SizeFDiagCursor},
    {"exactly 0.05 off the bottom-right corner", 0.75f, 0.75f, 0, Qt::BlankCursor,
     Qt::SizeFDiagCursor},
    {"inside near the left edge", 0.32f, 0.45f, 0, Qt::BlankCursor, Qt::OpenHandCursor},
    {"outside", 0.1f, 0.1f, 0, Qt::BlankCursor, Qt::ArrowCursor},
    {"beside the picture", -0.2f, 1.3f, 0, Qt::BlankCursor, Qt::ArrowCursor},
};

class CropPress : public ::testing::TestWithParam<Point> {};

TEST_P(CropPress, PicksTheHandleAndThePointer) {
  const Point& p = GetParam();
  Pass pass;
  EXPECT_EQ(pass.m->Press(p.x, p.y), p.handle > 0) << p.name;
  EXPECT_EQ(pass.m->DragHandle(), p.handle) << p.name;
  EXPECT_EQ(pass.m->mouseIsDown, p.handle > 0);
  // The position is noted even when the press misses.
  EXPECT_FLOAT_EQ(static_cast<float>(L(pass.m->lastMouse)), p.x);
  if (p.pressed == Qt::BlankCursor)
    EXPECT_TRUE(pass.canvas.cursors.empty()) << p.name;
  else
    EXPECT_EQ(shapes(pass.canvas), std::vector<Qt::CursorShape>{p.pressed}) << p.name;
  // Forgets the pointer of the press, so that the next check sees the hover's alone.
  pass.canvas.cursors.clear();
  pass.m->Hover(p.x, p.y);
  EXPECT_EQ(shapes(pass.canvas), std::vector<Qt::CursorShape>{p.hovering}) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Table, CropPress, ::testing::ValuesIn(kPoints));

struct Drag {
  const char* name;
  // Where the press lands and where the drag ends; the frame moves by the difference.
  float pressX, pressY, toX, toY;
  double left, top, width, height;
};

// Dragging from 0.33 to 0 moves the left side by -0.33. It stops at 0, yet the width still grows
// to 0.5 + 0.33 = 0.83, so the right side moves from 0.8 to 0.83. Dragging inwards by 0.4 would
// leave a width of 0.1; it is held at 0.2 and the right side goes to 0.9.
const Drag kDrags[] = {
    {"bottom-right grows", 0.8f, 0.7f, 0.9f, 0.8f, 0.3, 0.2, 0.6, 0.6},
    {"top-left keeps the opposite corner", 0.3f, 0.2f, 0.2f, 0.1f, 0.2, 0.1, 0.6, 0.6},
    {"top-left against the left edge pushes the right edge", 0.33f, 0.2f, 0.0f, 0.2f, 0.0, 0.2,
     0.83, 0.5},
    {"top-left inwards holds the smallest width", 0.3f, 0.2f, 0.7f, 0.2f, 0.7, 0.2, 0.2, 0.5},
    {"moving stops at the right edge", 0.55f, 0.45f, 1.0f, 0.45f, 0.5, 0.2, 0.5, 0.5},
    {"moving stops at the top edge", 0.55f, 0.45f, 0.55f, 0.0f, 0.3, 0.0, 0.5, 0.5},
    {"bottom-left", 0.3f, 0.7f, 0.25f, 0.75f, 0.25, 0.2, 0.55, 0.55},
    {"top-right", 0.8f, 0.2f, 0.85f, 0.15f, 0.3, 0.15, 0.55, 0.55},
};

class CropDrag : public ::testing::TestWithParam<Drag> {};

TEST_P(CropDrag, MovesTheFrameWithinItsLimits) {
  const Drag& d = GetParam();
  Pass pass;
  ASSERT_TRUE(pass.m->Press(d.pressX, d.pressY)) << d.name;
  // Counted after the press, so that only the drag step is judged.
  const size_t renders = pass.processor.renders.size();
  pass.m->Drag(d.toX, d.toY);
  EXPECT_NEAR(L(pass.m->CropOffset), d.left, 1e-6) << d.name;
  EXPECT_NEAR(R(pass.m->CropOffset), d.top, 1e-6) << d.name;
  EXPECT_NEAR(L(pass.m->CropSize), d.width, 1e-6) << d.name;
  EXPECT_NEAR(R(pass.m->CropSize), d.height, 1e-6) << d.name;
  EXPECT_EQ(pass.processor.renders.size(), renders); // a drag step renders nothing
  pass.m->Release(d.toX, d.toY);
  EXPECT_FALSE(pass.m->mouseIsDown);
}

INSTANTIATE_TEST_SUITE_P(Table, CropDrag, ::testing::ValuesIn(kDrags));

TEST(CropDrag, EveryStepStaysWithinTheLimits) {
  Pass pass;
  ASSERT_TRUE(pass.m->Press(0.8f, 0.7f));
  // Jumps between far corners without a release, so each step starts from the frame that the one
  // before left.
  const float path[][2] = {{1, 1}, {0, 0}, {0.1f, 0.9f}, {1, 0}, {0.5f, 0.5f}};
  for (const auto& p : path) {
    pass.m->Drag(p[0], p[1]);
    for (double o : {L(pass.m->CropOffset), R(pass.m->CropOffset)}) {
      EXPECT_GE(o, 0);
      // With a smallest side of 0.2, no offset can pass 1 - 0.2 = 0.8.
      EXPECT_LE(o, 0.8);
    }
    EXPECT_GE(L(pass.m->CropSize), 0.2);
    EXPECT_LE(L(pass.m->CropSize) + L(pass.m->CropOffset), 1 + 1e-12);
    EXPECT_LE(R(pass.m->CropSize) + R(pass.m->CropOffset), 1 + 1e-12);
  }
}

TEST(CropDrag, AHeldRatioFollowsEveryStep) {
  Pass pass;
  // Set directly and not through SetCropRatio, so the frame starts out at 1500 x 1000 pixels. The
  // check multiplies by the picture's sides because equal fractions of 3000 x 2000 are not a
  // square.
  pass.m->CropRatio = Pair::Create(1, 1);
  ASSERT_TRUE(pass.m->Press(0.8f, 0.7f));
  pass.m->Drag(0.9f, 0.7f);
  // 0.6 of 3000 pixels wide, so 1800 pixels high: 0.9 of 2000.
  EXPECT_NEAR(L(pass.m->CropSize) * 3000, R(pass.m->CropSize) * 2000, 1e-3);
}

// The overlay on a 200 x 100 preview copy, grey 200: frame at (50, 20), 100 x 60.
struct Overlay {
  Pass pass;
  PictureRef p = Picture::Create(200, 100, 24);
  Overlay() {
    // 0.25 * 200 = 50 and 0.2 * 100 = 20; the right side falls on 150 and the bottom on 80.
    pass.m->CropOffset = Pair::Create(0.25, 0.2);
    pass.m->CropSize = Pair::Create(0.5, 0.6);
    p->image().fill(qRgb(200, 200, 200));
  }
  // One channel is enough, as the picture is filled with a neutral grey.
  int grey(int x, int y) const { return qGreen(p->image().pixel(x, y)); }
};

TEST(CropOverlay, DimsTheSurroundFramesAndMarksTheCorners) {
  Overlay o;
  o.pass.m->Overlay(o.p);
  EXPECT_NEAR(o.grey(10, 10), 100, 2);                      // above
  EXPECT_NEAR(o.grey(100, 95), 100, 2);                     // below
  EXPECT_NEAR(o.grey(20, 50), 100, 2);                      // left
  EXPECT_NEAR(o.grey(180, 50), 100, 2);                     // right
  EXPECT_EQ(o.grey(100, 50), 200);                          // inside
  // A line on the boundary at 50 may brighten the pixel column on either side, so the brighter one
  // counts.
  EXPECT_GT(std::max(o.grey(49, 50), o.grey(50, 50)), 220); // the frame's left side
  EXPECT_GT(o.grey(51, 16), 250);      // the top-left handle, 9 wide from X - 3
  EXPECT_NEAR(o.grey(45, 20), 100, 2); // not 10 wide from X - 5
  EXPECT_GT(o.grey(149, 17), 250);     // the top-right handle, 10 wide from X + SW - 5
  EXPECT_GT(o.grey(149, 83), 250);     // the bottom-right one
  EXPECT_EQ(o.grey(83, 50), 200);      // no thirds while the mouse is up
}

TEST(CropOverlay, TheThirdsShowOnlyWhileTheMouseIsDown) {
  Overlay o;
  // The press must land inside the frame, as a miss would leave the mouse up and the thirds
  // hidden.
  ASSERT_TRUE(o.pass.m->Press(0.5f, 0.5f));
  o.pass.m->Overlay(o.p);
  // The first third lies at 50 + 100 / 3, about 83, and across at 20 + 60 / 3 = 40.
  EXPECT_GT(std::max(o.grey(83, 50), o.grey(82, 50)), 210);
  EXPECT_GT(std::max(o.grey(100, 40), o.grey(100, 39)), 210);
  o.pass.m->Release(0.5f, 0.5f);
  // The overlay paints into the picture itself, so the old lines must be wiped before the second
  // look.
  o.p->image().fill(qRgb(200, 200, 200));
  o.pass.m->Overlay(o.p);
  EXPECT_EQ(o.grey(83, 50), 200);
}

// The frame leaves no room on any side, so the four dimmed strips have no area and the middle
// keeps its grey.
TEST(CropOverlay, AWholePictureFrameDrawsWithoutSurround) {
  Overlay o;
  o.pass.m->CropOffset = Pair::Create(0.0, 0.0);
  o.pass.m->CropSize = Pair::Create(1.0, 1.0);
  o.pass.m->Overlay(o.p);
  EXPECT_EQ(o.grey(100, 50), 200);
  PictureRef none;
  o.pass.m->Overlay(none); // a missing picture draws nothing
}

} // namespace
