/*
 * Checks the caption shapes behind a text box by the drawing calls they cause. A Drawing puts a
 * recorder behind an advanced graphics object, caption draws one shape into it, and path and
 * ellipses turn the recorded numbers into top-left coordinates for comparison. The native calls
 * count y from the bottom, so the picture's height of 300 takes part in each conversion. Raw calls
 * are compared where names, colours or line widths matter.
 */
#include <set>

#include "graphics/AdvancedGraphicsModule.h"
#include "tests/graphics/RecordingContext.h"
#include "tests/text/TextTestSupport.h"
#include "text/ScaleableTextObject.h"

namespace {

constexpr int kPictureHeight = 300;

// A drawing object over a 300 x 300 picture with a recorder behind it; the
// recorder's points are turned back into top-left coordinates.
struct Drawing {
  PictureRef picture = Picture::Create(300, kPictureHeight);
  AdvancedGraphicsRef ag = AdvancedGraphicsModule::AdvancedGraphics(picture->graphics());
  RecordingContext rec;
  // The recorder has to be attached before caption is called, or the shape's calls would go
  // unrecorded.
  Drawing() { rec.attach(ag->Handle); }
  void caption(int x, int y, int w, int h, int shape) {
    ScaleableTextObject::DrawCaption(*ag, x, y, w, h, shape);
  }
  // The path's elements: the type, then the points it uses, top-left. The
  // recorder gives every element a type and three points.
  std::vector<Numbers> path() const {
    const Numbers args = rec.only("CGContextAddPath");
    std::vector<Numbers> out;
    // Elements lie 7 numbers apart: the type and three x, y pairs, whether used or not.
    for (size_t i = 0; i + 7 <= args.size(); i += 7) {
      const int type = static_cast<int>(args[i]);
      // Types are those of CGPathElementType: move and line use one point, a quadratic curve two,
      // a cubic curve three, and closing a subpath none. Cutting the unused pairs keeps their
      // contents out of the comparison.
      const int points = type == 0 || type == 1 ? 1 : type == 2 ? 2 : type == 3 ? 3 : 0;
      Numbers element{static_cast<double>(type)};
      for (int p = 0; p < points; ++p)
        element.insert(element.end(), {args[i + 1 + 2 * p], kPictureHeight - args[i + 2 + 2 * p]});
      out.push_back(element);
    }
    return out;
  }
  // The rectangles of the filled ellipses, top-left.
  std::vector<Numbers> ellipses() const {
    std::vector<Numbers> out;
    // A native rectangle starts at its lower edge, so the top is the picture's height minus y
    // minus the rectangle's height: y 200 and height 100 give 300 - 200 - 100 = 0.
    for (const RecordedCall& c : rec.named("CGContextFillEllipseInRect"))
      out.push_back({c.args[0], kPictureHeight - c.args[1] - c.args[3], c.args[2], c.args[3]});
    return out;
  }
};

void expectPath(const std::vector<Numbers>& got, const std::vector<Numbers>& want) {
  // The sizes must agree before the loop, which reads want by got's index; ASSERT leaves the
  // function when they differ.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_TRUE(near(got[i], want[i], 1e-3)) << "element " << i;
}

using CaptionShapes = texttest::FixedMetricsTest;

TEST_F(CaptionShapes, SpeechHasACurvedTailAtTheLowerRight) {
  Drawing d;
  d.caption(0, 0, 200, 100, 0);
  // The path runs clockwise from the left edge, with corners of 20 whose control points are the
  // box's corners. From (180, 100) the tail curves down to (160, 120), 20 below the box, and
  // returns to the bottom edge at (160, 100).
  expectPath(d.path(), {{0, 0, 20},
                        {2, 0, 0, 20, 0},
                        {1, 180, 0},
                        {2, 200, 0, 200, 20},
                        {1, 200, 80},
                        {2, 200, 100, 180, 100},
                        {2, 180, 120, 160, 120},
                        {2, 168, 110, 160, 100},
                        {1, 20, 100},
                        {2, 0, 100, 0, 80},
                        {1, 0, 20}});
  // Mode 3 is kCGPathFillStroke: the balloon is filled and outlined by one call.
  EXPECT_EQ(d.rec.only("CGContextDrawPath"), (Numbers{3}));
}

TEST_F(CaptionShapes, OvalSpeechHasItsTailBelowTheMiddle) {
  Drawing d;
  d.caption(0, 0, 200, 100, 1);
  // Four quadratic curves with the box's corners as control points form the oval. The lower right
  // one stops at (110, 100), 10 right of the middle; the tail goes to (120, 120) and comes back at
  // (80, 100), where the last quarter starts.
  expectPath(d.path(), {{0, 0, 50},
                        {2, 0, 0, 100, 0},
                        {2, 200, 0, 200, 50},
                        {2, 200, 100, 110, 100},
                        {2, 100, 110, 120, 120},
                        {2, 80, 120, 80, 100},
                        {2, 0, 100, 0, 50}});
}

TEST_F(CaptionShapes, ThoughtIsACloudOfScallops) {
  Drawing d;
  d.caption(0, 0, 200, 100, 3);
  // The scallops bulge 10 beyond the box, to -10, 210 and 110. The sides are divided at 33 and 66,
  // a third of 100 in whole pixels; 33.33 would fail the tolerance of 0.001. The corner curves'
  // control points follow from that: 8.25 is a quarter of 33, and 90.75 is 66 plus three quarters
  // of 33.
  expectPath(d.path(), {{0, 40, 0},
                        {3, 40, -10, 80, -10, 80, 0},
                        {3, 80, -10, 120, -10, 120, 0},
                        {3, 120, -10, 160, -10, 160, 0},
                        {3, 190, -10, 210, 8.25, 200, 33},
                        {3, 210, 33, 210, 66, 200, 66},
                        {3, 210, 90.75, 190, 110, 160, 100},
                        {3, 160, 110, 120, 110, 120, 100},
                        {3, 120, 110, 80, 110, 80, 100},
                        {3, 80, 110, 40, 110, 40, 100},
                        {3, 10, 110, -10, 90.75, 0, 66},
                        {3, -10, 66, -10, 33, 0, 33},
                        {3, -10, 8.25, 10, -10, 40, 0}});
  // The trail shrinks from 40 by 20 to 20 by 10 and starts right at the bottom edge, y 100.
  EXPECT_EQ(d.ellipses(), (std::vector<Numbers>{{130, 100, 40, 20}, {110, 120, 20, 10}}));
}

TEST_F(CaptionShapes, OvalThoughtTrailsTwoEllipsesToTheRight) {
  Drawing d;
  d.caption(0, 0, 200, 100, 2);
  // The body comes first, so the first trail ellipse, which starts at y 85, is painted over its
  // lower edge.
  EXPECT_EQ(d.ellipses(),
            (std::vector<Numbers>{{0, 0, 200, 100}, {130, 85, 40, 20}, {150, 105, 20, 10}}));
  EXPECT_EQ(d.rec.count("CGContextStrokeEllipseInRect"), 3u);
  EXPECT_EQ(d.rec.count("CGContextAddPath"), 0u);
}

TEST_F(CaptionShapes, FramesFillAndOutlineTheRectangle) {
  Drawing square;
  square.caption(0, 0, 200, 100, 4);
  EXPECT_EQ(square.rec.names(),
            (std::vector<std::string>{"CGContextSetRGBFillColor", "CGContextSetRGBStrokeColor",
                                      "CGContextSetLineWidth", "CGContextFillRect",
                                      "CGContextStrokeRect"}));
  // Here the numbers are native ones: a top of 0 and a height of 100 give y = 300 - 0 - 100 = 200.
  EXPECT_EQ(square.rec.only("CGContextFillRect"), (Numbers{0, 200, 200, 100}));

  Drawing oval;
  oval.caption(0, 0, 200, 100, 5);
  EXPECT_EQ(oval.ellipses(), (std::vector<Numbers>{{0, 0, 200, 100}}));

  Drawing rounded;
  rounded.caption(0, 0, 200, 100, 6);
  // Just the end points are collected, as a set, so neither the direction of the path nor the kind
  // of curve at a corner matters. The straight edges must meet the corners 25 from the box's
  // corners.
  std::set<std::pair<double, double>> ends;
  for (const Numbers& e : rounded.path())
    ends.insert({e[e.size() - 2], e.back()});
  for (auto corner : {std::pair<double, double>{25, 0},
                      {175, 0},
                      {200, 25},
                      {200, 75},
                      {175, 100},
                      {25, 100},
                      {0, 75},
                      {0, 25}})
    EXPECT_TRUE(ends.count(corner)) << corner.first << "," << corner.second;
}

TEST_F(CaptionShapes, TheLineWidthFollowsTheHeightDownToOne) {
  Drawing tall;
  tall.caption(0, 0, 200, 100, 4);
  // The width is the height divided by 60: 100 gives about 1.67, while 59 would give less than 1
  // and is raised to 1.
  EXPECT_TRUE(near(tall.rec.only("CGContextSetLineWidth"), {100.0 / 60}));
  Drawing low;
  low.caption(0, 0, 200, 59, 4);
  EXPECT_EQ(low.rec.only("CGContextSetLineWidth"), (Numbers{1}));
  const Numbers white{1, 1, 1, 1}, black{0, 0, 0, 1};
  EXPECT_EQ(low.rec.only("CGContextSetRGBFillColor"), white);
  EXPECT_EQ(low.rec.only("CGContextSetRGBStrokeColor"), black);
}

TEST_F(CaptionShapes, OtherShapeNumbersDrawNothing) {
  // These lie on either side of the known shapes 0 to 6. Colours and line width are set before the
  // shape is chosen, so those three calls remain.
  for (int shape : {7, -1}) {
    Drawing d;
    d.caption(0, 0, 200, 100, shape);
    EXPECT_EQ(d.rec.names(),
              (std::vector<std::string>{"CGContextSetRGBFillColor", "CGContextSetRGBStrokeColor",
                                        "CGContextSetLineWidth"}))
        << shape;
  }
}

} // namespace
