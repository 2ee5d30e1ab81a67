#include "graphics/ImageIO1.h"

#include <cmath>
#include <gtest/gtest.h>

#include "foundation_bridge/CarbonInterchange.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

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

TEST(ImageIO1, DragImageHangsCentredUnderThePointer) {
  auto picture = Picture::Create(200, 100);
  CGImagePtr image = CGImage::CreateWithRBPictureIgnoreMask(picture);
  auto item = std::make_shared<DragItem>();
  ImageIO1::DragImage(item, nullptr);
  ImageIO1::DragImage(item, std::make_shared<CGImage>(nullptr, false));
  EXPECT_TRUE(item->DragImage.isNull());
  ImageIO1::DragImage(item, image);
  EXPECT_EQ(item->DragImage.size(), QSize(200, 100));
  EXPECT_EQ(item->DragImageOffset, QPointF(-100, -50));
  EXPECT_THROW(ImageIO1::DragImage(nullptr, image), NilObjectException);
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "SetDragImageWithCGImage");
  EXPECT_THROW(ImageIO1::DragImage(item, image), FunctionNotFoundException);
}

TEST(ImageIO1, TheBridgeGivesADragItsPictureOnceInstalled) {
  auto item = std::make_shared<DragItem>();
  CarbonInterchange::SetDragImageMaker(nullptr);
  CarbonInterchange::DragImage(item, Picture::Create(200, 100));
  EXPECT_TRUE(item->DragImage.isNull());
  ImageIO1::InstallDragImage();
  CarbonInterchange::DragImage(item, nullptr);
  EXPECT_TRUE(item->DragImage.isNull());
  CarbonInterchange::DragImage(item, Picture::Create(200, 100));
  EXPECT_EQ(item->DragImage.size(), QSize(200, 100));
  EXPECT_EQ(item->DragImageOffset, QPointF(-100, -50));
  CarbonInterchange::SetDragImageMaker(nullptr);
}
