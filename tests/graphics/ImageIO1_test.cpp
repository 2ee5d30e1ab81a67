#include "graphics/ImageIO1.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ImageIO1, AspectRatioAsCGSize) {
  struct Case {
    int w, h;
    float x, y;
  } cases[] = {{1500, 1500, 1, 1},  {0, 0, 1, 1},        {400, 500, 8, 10},
               {500, 400, 5, 4},    {2000, 3000, 2, 3},  {3000, 2000, 3, 2},
               {1920, 1080, 16, 9}, {1600, 2000, 8, 10}, {1000, 900, 10, 9}};
  for (const auto& c : cases) {
    CGSize s = ImageIO1::AspectRatioAsCGSize(c.w, c.h);
    EXPECT_FLOAT_EQ(s.width, c.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(s.height, c.y) << c.w << "x" << c.h;
  }
}

TEST(ImageIO1, ASmallDifferenceOfWideSidesGivesFiniteParts) {
  // A seventh of 5 truncates to 0; the whole difference serves instead.
  CGSize s = ImageIO1::AspectRatioAsCGSize(10, 5);
  EXPECT_TRUE(std::isfinite(s.width) && std::isfinite(s.height));
  EXPECT_FLOAT_EQ(s.width, 2);
  EXPECT_FLOAT_EQ(s.height, 1);
}
