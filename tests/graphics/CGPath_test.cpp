#include "graphics/CGPath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation_bridge/CFArray.h"
#include "graphics/CGColor.h"
#include "graphics/CGContext.h"
#include "graphics/CGGradient.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Exceptions.h"

namespace {

using CoreGraphics::CGRectMake;

CGContextPtr contextOfHeight(float h) {
  return CGContext::createWithHandle(nullptr, false, CGSize{400, h});
}

std::vector<CGPathObject::Element> elements(const CGPathPtr& p) {
  return p->path()->elements();
}

void expectRect(CGRect r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.origin.x, x, 1e-4);
  EXPECT_NEAR(r.origin.y, y, 1e-4);
  EXPECT_NEAR(r.size.width, w, 1e-4);
  EXPECT_NEAR(r.size.height, h, 1e-4);
}

TEST(CGPathWrapper, PointsTurnAgainstTheContextHeight) {
  auto c = contextOfHeight(300);
  CGPathPtr p = CGPath::CreateFromContext(c.get());
  EXPECT_EQ(p->height, 300);
  p->MoveToPoint(10, 20);
  EXPECT_FLOAT_EQ(elements(p)[0].points[0].y, 280);
  p->AddLineToPoint(50, 60);
  expectRect(p->BoundingBox(), 10, 20, 40, 40);
  EXPECT_THROW(CGPath::CreateFromContext(nullptr), NilObjectException);
}

TEST(CGPathWrapper, RectanglesAreNotTurned) {
  auto c = contextOfHeight(300);
  CGPathPtr p = CGPath::CreateFromContext(c.get());
  p->AddRect(CGRectMake(0, 0, 100, 50));
  expectRect(CGPathGetBoundingBox(p->path()), 0, 0, 100, 50); // the lowest 50 units
  expectRect(p->BoundingBox(), 0, 250, 100, 50);
  CGPathPtr oval = CGPath::CreateFromContext(c.get());
  oval->AddOval(CGRectMake(10, 20, 30, 40));
  expectRect(CGPathGetBoundingBox(oval->path()), 10, 20, 30, 40);
}

TEST(CGPathWrapper, RoundRectIsNineElementsOfTheRectangle) {
  auto c = contextOfHeight(300);
  for (float radius : {0.0f, 8.0f}) {
    CGPathPtr p = CGPath::CreateFromContext(c.get());
    p->AddRoundRect(CGRectMake(10, 20, 100, 60), radius);
    auto e = elements(p);
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].type, kCGPathElementMoveToPoint);
    EXPECT_EQ(e[2].type, kCGPathElementAddQuadCurveToPoint);
    EXPECT_NE(e.back().type, kCGPathElementCloseSubpath);
    expectRect(CGPathGetBoundingBox(p->path()), 10, 20, 100, 60);
    EXPECT_FLOAT_EQ(e[0].points[0].y, 80 - radius); // r below the upper side
  }
}

TEST(CGPathWrapper, WholePathTransformsInSystemCoordinates) {
  auto c = contextOfHeight(300);
  CGPathPtr p = CGPath::CreateFromContext(c.get());
  p->MoveToPoint(10, 290); // system (10, 10)
  CGPathRef before = p->path();
  p->Rotate(180);
  EXPECT_NE(p->path(), before);
  EXPECT_NEAR(elements(p)[0].points[0].x, -10, 1e-4); // an exact half turn
  EXPECT_NEAR(elements(p)[0].points[0].y, -10, 1e-4);
  p->Move(0, 10);
  EXPECT_NEAR(elements(p)[0].points[0].y, 0, 1e-4); // up by 10
  p->Scale(2, 3);
  EXPECT_NEAR(elements(p)[0].points[0].x, -20, 1e-4);
}

TEST(CGPathWrapper, ContainsByWindingAndClonesApart) {
  auto c = contextOfHeight(100);
  CGPathPtr p = CGPath::CreateFromContext(c.get());
  for (float o : {0.0f, 10.0f}) {
    p->MoveToPoint(o, o);
    p->AddLineToPoint(o + 20, o);
    p->AddLineToPoint(o + 20, o + 20);
    p->AddLineToPoint(o, o + 20);
  }
  EXPECT_TRUE(p->ContainsPoint(15, 15));
  EXPECT_FALSE(p->ContainsPoint(35, 5));
  CGPathPtr clone = p->Clone();
  EXPECT_EQ(clone->height, 100);
  clone->AddLineToPoint(90, 90);
  EXPECT_EQ(elements(clone).size(), elements(p).size() + 1);
  EXPECT_TRUE(clone->ContainsPoint(5, 5));
}

TEST(CGPathWrapper, OtherHeightsAndFailures) {
  auto tall = contextOfHeight(300), short_ = contextOfHeight(100);
  CGPathPtr a = CGPath::CreateFromContext(tall.get());
  a->MoveToPoint(0, 0);
  CGPathPtr b = CGPath::CreateFromContext(short_.get());
  b->AddPath(a);
  EXPECT_FLOAT_EQ(elements(b)[0].points[0].y, 300);
  EXPECT_THROW(b->AddPath(nullptr), NilObjectException);
  CGPath bare(CGPathCreateMutable(), false);
  EXPECT_THROW(bare.MoveToPoint(1, 1), NilObjectException);
  CGRect empty = CGPath::CreateFromContext(short_.get())->BoundingBox();
  EXPECT_TRUE(std::isinf(empty.origin.y) && empty.origin.y < 0);
}

TEST(CGGradientWrapper, ColoursInTheDeviceSpaceByDefault) {
  auto colours = CFArray::CreateMutable(0, nullptr);
  colours->AddValue(CGColor::RGB(1, 0, 0, 1));
  colours->AddValue(CGColor::RGB(0, 0, 1, 1));
  CGGradientPtr g = CGGradient::Create(colours, nullptr, nullptr);
  ASSERT_TRUE(g && g->Handle());
  EXPECT_EQ(CGColorSpaceGetNumberOfComponents(g->gradient()->space()), 3u);
  EXPECT_DOUBLE_EQ(g->gradient()->stops().back().first, 1.0);
  EXPECT_THROW(CGGradient::Create(nullptr, nullptr, nullptr), NilObjectException);
}

} // namespace
