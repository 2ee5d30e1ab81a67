#include "graphics/AdvancedGraphicsPath.h"

#include <gtest/gtest.h>

#include "graphics/AdvancedGraphics.h"
#include "graphics/CoreGraphics.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace {

using CoreGraphics::CGRectMake;

// A drawing object of height 100 over a bare context (only its Height matters).
struct Height100 {
  AdvancedGraphics ag{static_cast<CGContextRef>(nullptr)};
  Height100() { ag.Height = 100; }
  AdvancedGraphicsPathRef path() { return ag.NewPath(); }
};

std::vector<CGPoint> points(CGPathRef p) {
  std::vector<CGPoint> out;
  for (const auto& e : p->elements())
    if (e.type == kCGPathElementMoveToPoint || e.type == kCGPathElementAddLineToPoint)
      out.push_back(e.points[0]);
  return out;
}

void expectRect(CGRect r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.origin.x, x);
  EXPECT_FLOAT_EQ(r.origin.y, y);
  EXPECT_FLOAT_EQ(r.size.width, w);
  EXPECT_FLOAT_EQ(r.size.height, h);
}

TEST(AdvancedGraphicsPath, PointsMirrorAgainstTheHeight) {
  Height100 h;
  auto p = h.path();
  p->MoveToPoint(10, 20);
  EXPECT_FLOAT_EQ(points(p->handle)[0].y, 80);
  p->AddLineToPoint(30, 60);
  expectRect(p->BoundingBox(), 10, 20, 20, 40);
}

TEST(AdvancedGraphicsPath, OvalsMirrorRectanglesDoNot) {
  Height100 h;
  auto oval = h.path();
  oval->AddOval(CGRectMake(10, 20, 30, 40));
  expectRect(CGPathGetBoundingBox(oval->handle), 10, 40, 30, 40);
  auto rect = h.path();
  rect->AddRect(CGRectMake(10, 20, 30, 40));
  expectRect(CGPathGetBoundingBox(rect->handle), 10, 20, 30, 40);
}

TEST(AdvancedGraphicsPath, ContainmentByTheWindingRule) {
  Height100 h;
  auto p = h.path();
  for (float o : {0.0f, 10.0f}) { // two squares of the same direction, overlapping
    p->MoveToPoint(o, o);
    p->AddLineToPoint(o + 20, o);
    p->AddLineToPoint(o + 20, o + 20);
    p->AddLineToPoint(o, o + 20);
  }
  EXPECT_TRUE(p->ContainsPoint(5, 5));
  EXPECT_TRUE(p->ContainsPoint(15, 15));
  EXPECT_FALSE(p->ContainsPoint(50, 50));
  EXPECT_FALSE(p->ContainsPoint(5, 95)); // the mirror of an inside point
}

TEST(AdvancedGraphicsPath, WholePathTransformsActAboutTheBottomLeft) {
  struct Case {
    void (*apply)(AdvancedGraphicsPath&);
    CGPoint from, to; // top-left terms
  } cases[] = {
      {[](AdvancedGraphicsPath& p) { p.MovePath(5, 100); }, {10, 20}, {15, 20}},
      {[](AdvancedGraphicsPath& p) { p.MovePath(0, 0); }, {10, 20}, {10, -80}},
      {[](AdvancedGraphicsPath& p) { p.Scale(2, 2); }, {10, 90}, {20, 80}},
      {[](AdvancedGraphicsPath& p) { p.Rotate(0); }, {10, 20}, {10, 20}},
      {[](AdvancedGraphicsPath& p) { p.Rotate(90); }, {10, 100}, {0, 90}},
  };
  for (const Case& c : cases) {
    Height100 h;
    auto p = h.path();
    p->MoveToPoint(c.from.x, c.from.y);
    CGMutablePathRef before = p->handle;
    c.apply(*p);
    EXPECT_NE(p->handle, before);
    const CGPoint got = points(p->handle)[0];
    EXPECT_NEAR(got.x, c.to.x, 1e-4);
    EXPECT_NEAR(100 - got.y, c.to.y, 1e-4);
  }
}

TEST(AdvancedGraphicsPath, KeepsTheHeightItWasMadeWith) {
  Height100 h;
  auto p = h.path();
  h.ag.Height = 50;
  p->MoveToPoint(0, 20);
  EXPECT_FLOAT_EQ(points(p->handle)[0].y, 80);
}

TEST(AdvancedGraphicsPath, AddPathTakesSystemPointsAsTheyAre) {
  Height100 h;
  auto a = h.path();
  a->MoveToPoint(0, 10);
  h.ag.Height = 40;
  auto b = h.path();
  b->AddPath(a);
  EXPECT_FLOAT_EQ(points(b->handle)[0].y, 90);
  EXPECT_THROW(b->AddPath(nullptr), NilObjectException);
}

TEST(AdvancedGraphicsPath, FailuresRaise) {
  EXPECT_THROW(AdvancedGraphicsPath(nullptr), NilObjectException);
  Height100 h;
  auto p = h.path();
  p->Transformation.reset();
  EXPECT_THROW(p->MoveToPoint(1, 1), NilObjectException);
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "CGPathCreateMutable");
  EXPECT_THROW(h.path(), FunctionNotFoundException);
}

TEST(AdvancedGraphicsPath, EmptyBoxIsTheNullRectangleTurned) {
  Height100 h;
  CGRect r = h.path()->BoundingBox();
  EXPECT_TRUE(std::isinf(r.origin.x));
  EXPECT_TRUE(std::isinf(r.origin.y) && r.origin.y < 0);
}

} // namespace
