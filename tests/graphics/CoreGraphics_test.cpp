#include "graphics/CoreGraphics.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace CoreGraphics;

TEST(CoreGraphics, RectangleEdgesAndCentre) {
  CGRect r = CGRectMake(10, 20, 30, 40);
  EXPECT_EQ(Left(r), 10);
  EXPECT_EQ(Top(r), 20);
  EXPECT_EQ(Width(r), 30);
  EXPECT_EQ(Height(r), 40);
  EXPECT_EQ(Right(r), 40);
  EXPECT_EQ(Bottom(r), 60);
  CGPoint c = Center(r);
  EXPECT_EQ(c.x, 25);
  EXPECT_EQ(c.y, 40);
}

TEST(CoreGraphics, RectangleBlocksFlipAgainstAFrameHeight) {
  struct Case {
    float frame;
    float y;
  } cases[] = {{100, 40}, {0, 20}, {-5, 20}};
  for (const auto& c : cases) {
    for (auto block :
         {HIRect(CGRectMake(10, 20, 30, 40), c.frame), HIRectMake(10, 20, 30, 40, c.frame)}) {
      ASSERT_EQ(block->Size(), 16u);
      EXPECT_EQ(block->SingleValue(0), 10);
      EXPECT_EQ(block->SingleValue(4), c.y) << "frame " << c.frame;
      EXPECT_EQ(block->SingleValue(8), 30);
      EXPECT_EQ(block->SingleValue(12), 40);
    }
  }
}

TEST(CoreGraphics, TransformBlocksHoldSinglesInOrder) {
  auto block = MakeCGAffineTransform(1, 0, 0, 1, 0, 0);
  ASSERT_EQ(block->Size(), 24u);
  EXPECT_EQ(block->bytes().substr(0, 4), std::string("\x00\x00\x80\x3F", 4));
  CGAffineTransform t{2, 3, 4, 5, 6, 7};
  auto packed = CoreGraphics::MemoryBlock(t);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(packed->SingleValue(static_cast<size_t>(i) * 4), i + 2.0f);
  static_assert(sizeof(CGRect) == 16 && sizeof(CGAffineTransform) == 24);
}

TEST(CoreGraphics, RadianIsPiOver180) {
  EXPECT_FLOAT_EQ(Radian(180), 3.14159265f);
  EXPECT_FLOAT_EQ(Radian(90), 1.57079633f);
}

namespace {

// A canvas that keeps the area of every paint it is asked for.
class PaintRecorder : public QWidget {
public:
  QList<QRect> painted;

protected:
  void paintEvent(QPaintEvent* e) override { painted.append(e->rect()); }
};

} // namespace

TEST(CoreGraphics, RepaintAsksForTheWholeCanvas) {
  PaintRecorder hidden;
  hidden.resize(50, 30);
  repaint(hidden); // a canvas that is not shown is not painted
  QCoreApplication::processEvents();
  EXPECT_TRUE(hidden.painted.isEmpty());

  PaintRecorder w;
  w.resize(50, 30);
  w.show();
  // The first paint of a shown canvas covers it whole: let it pass first.
  for (int i = 0; i < 100 && w.painted.isEmpty(); ++i)
    QCoreApplication::processEvents();
  ASSERT_FALSE(w.painted.isEmpty());
  QCoreApplication::processEvents();
  w.painted.clear();
  repaint(w);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.painted.size(), 1);
  EXPECT_EQ(w.painted[0], QRect(0, 0, 50, 30));
}
