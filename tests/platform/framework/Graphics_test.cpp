#include "platform/framework/Graphics.h"

#include <gtest/gtest.h>

#include "platform/framework/RGBSurface.h"

namespace {

// Rows and columns of p that hold colour c, as a bounding box text "x0,y0-x1,y1".
std::string box(Picture& p, Color c) {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (Color::FromPixel(p.constScanLine(y)[x]) == c) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return "none";
  return std::to_string(x0) + "," + std::to_string(y0) + "-" + std::to_string(x1) + "," +
         std::to_string(y1);
}

TEST(Graphics, RectanglesCoverExactlyTheirPixels) {
  Picture p(20, 20);
  Graphics& g = p.graphics();
  g.ForeColor = Color(255, 0, 0);
  g.FillRect(2, 3, 4, 5);
  EXPECT_EQ(box(p, Color(255, 0, 0)), "2,3-5,7");
  g.ForeColor = Color(0, 255, 0);
  g.DrawRect(10, 10, 5, 5);
  EXPECT_EQ(box(p, Color(0, 255, 0)), "10,10-14,14");
  EXPECT_EQ(p.rgbSurface().Pixel(12, 12), Color(0, 0, 0)); // outline only
  g.ForeColor = Color(0, 0, 255);
  g.DrawLine(0, 19, 19, 19);
  EXPECT_EQ(box(p, Color(0, 0, 255)), "0,19-19,19");
}

TEST(Graphics, DrawingThenReadingPixelsSeesTheDrawing) {
  Picture p(4, 4);
  p.graphics().ForeColor = Color(7, 7, 7);
  p.graphics().FillRect(0, 0, 4, 4);
  EXPECT_EQ(p.graphics().Pixel(3, 3), Color(7, 7, 7));
  p.graphics().Pixel(0, 0, Color(1, 2, 3));
  p.graphics().FillRect(1, 1, 1, 1);
  EXPECT_EQ(p.rgbSurface().Pixel(0, 0), Color(1, 2, 3));
  EXPECT_EQ(p.rgbSurface().Pixel(1, 1), Color(7, 7, 7));
}

TEST(Graphics, DrawPictureCompositesThroughTheSourceMask) {
  Picture dst(2, 1);
  dst.graphics().ForeColor = Color(0, 0, 200);
  dst.graphics().FillRect(0, 0, 2, 1);
  Picture src(2, 1);
  src.graphics().ForeColor = Color(200, 0, 0);
  src.graphics().FillRect(0, 0, 2, 1);
  auto m = src.Mask();
  m->rgbSurface().Pixel(1, 0, Color(255, 255, 255)); // right pixel transparent
  dst.graphics().DrawPicture(src, 0, 0);
  EXPECT_EQ(dst.rgbSurface().Pixel(0, 0), Color(200, 0, 0));
  EXPECT_EQ(dst.rgbSurface().Pixel(1, 0), Color(0, 0, 200));
}

TEST(Graphics, ScaledDrawAndClipContexts) {
  Picture src(1, 1);
  src.rgbSurface().Pixel(0, 0, Color(50, 60, 70));
  Picture dst(10, 10);
  dst.graphics().DrawPicture(src, 2, 2, 4, 4);
  EXPECT_EQ(box(dst, Color(50, 60, 70)), "2,2-5,5");
  auto clip = dst.graphics().Clip(6, 6, 2, 2);
  clip->ForeColor = Color(9, 9, 9);
  clip->FillRect(0, 0, 10, 10); // clipped to the 2x2 area at (6, 6)
  EXPECT_EQ(box(dst, Color(9, 9, 9)), "6,6-7,7");
}

TEST(Graphics, TextIsMeasuredAndDrawn) {
  Picture p(200, 40);
  Graphics& g = p.graphics();
  g.TextSize = 20;
  g.ForeColor = Color(255, 255, 255);
  double w = g.StringWidth("Hello");
  EXPECT_GT(w, 20);
  EXPECT_LT(w, 120);
  EXPECT_GT(g.StringHeight("aaa bbb ccc", 30), g.TextHeight() * 1.5);
  g.DrawString("Hello", 5, 30);
  EXPECT_NE(box(p, Color(255, 255, 255)), "none");
}

} // namespace
