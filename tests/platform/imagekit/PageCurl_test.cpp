#include <gtest/gtest.h>

#include "platform/imagekit/PageCurl.h"

namespace {

PictureRef flat(int w, int h, Pixel32 c) {
  auto p = Picture::Create(w, h);
  p->image().fill(c);
  return p;
}

Pixel32 at(const PictureRef& p, int x, int y) {
  return p->constScanLine(y)[x];
}

PageCurlParamsRef params(int left, int top, int w, int h, bool horizontal = false) {
  auto p = std::make_shared<PageCurlParams>();
  p->Selection = Rect::Create(left, top, w, h);
  p->Horizontal = horizontal;
  return p;
}

const Pixel32 kPhoto = makePixel(40, 90, 160);

} // namespace

TEST(PageCurl, TheLiftedCornerShowsTheBackgroundAndTheRestStays) {
  // Top right, the selection 100 x 80: the corner (200, 0) is lifted.
  auto src = flat(200, 150, kPhoto);
  auto out = PageCurl(src, 1, params(100, 0, 100, 80));
  ASSERT_TRUE(out);
  EXPECT_NE(out, src);
  EXPECT_EQ(at(out, 199, 0), makePixel(255, 255, 255));
  EXPECT_EQ(at(out, 10, 140), kPhoto);
  EXPECT_EQ(at(out, 60, 100), kPhoto);
  EXPECT_EQ(at(src, 199, 0), kPhoto) << "the source is not changed";
  // Somewhere between, the paper's back lies on the sheet.
  int back = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 100; x < 200; ++x) {
      const Pixel32 p = at(out, x, y);
      back += p != kPhoto && p != makePixel(255, 255, 255) && red(p) > 150;
    }
  EXPECT_GT(back, 100);
}

TEST(PageCurl, EachCornerAndFourAsTopLeft) {
  auto src = flat(120, 90, kPhoto);
  struct Case {
    int corner, left, top, cx, cy;
  } cases[] = {{0, 0, 0, 0, 0},
               {4, 0, 0, 0, 0},
               {1, 60, 0, 119, 0},
               {2, 0, 45, 0, 89},
               {3, 60, 45, 119, 89}};
  for (const Case& c : cases) {
    auto out = PageCurl(src, c.corner, params(c.left, c.top, 60, 45));
    EXPECT_EQ(at(out, c.cx, c.cy), makePixel(255, 255, 255)) << c.corner;
    EXPECT_EQ(at(out, 119 - c.cx, 89 - c.cy), kPhoto) << c.corner;
  }
}

TEST(PageCurl, OtherCornersAndEmptySelectionsCopyThePicture) {
  auto src = flat(50, 40, kPhoto);
  for (auto [corner, w] : {std::pair{5, 20}, std::pair{-1, 20}, std::pair{1, 0}}) {
    auto out = PageCurl(src, corner, params(0, 0, w, 20));
    ASSERT_TRUE(out);
    EXPECT_NE(out, src);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 50; ++x)
        ASSERT_EQ(at(out, x, y), kPhoto);
  }
  EXPECT_FALSE(PageCurl(nullptr, 0, params(0, 0, 5, 5)));
  EXPECT_FALSE(PageCurl(src, 0, nullptr));
}

TEST(PageCurl, TheOpacityLetsThePageBeneathShowAndTheBackgroundCanBeThePhoto) {
  auto src = flat(200, 150, makePixel(0, 0, 0));
  auto opaque = params(100, 0, 100, 80), clear = params(100, 0, 100, 80);
  opaque->AutomaticCurlBackShading = clear->AutomaticCurlBackShading = false;
  clear->Opacity = 0;
  clear->UseOriginalBackground = true;
  auto a = PageCurl(src, 1, opaque), b = PageCurl(src, 1, clear);
  int flap = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 100; x < 200; ++x)
      if (at(a, x, y) == makePixel(246, 244, 238)) {
        ++flap;
        EXPECT_EQ(at(b, x, y), makePixel(0, 0, 0)) << x << "," << y;
      }
  EXPECT_GT(flap, 100);
  EXPECT_EQ(at(b, 199, 0), makePixel(0, 0, 0)) << "the photo where the sheet is lifted";
}

TEST(PageCurl, HorizontalCurlsReachFurtherDownTheSide) {
  auto src = flat(200, 150, kPhoto);
  auto vertical = PageCurl(src, 1, params(100, 0, 100, 80, false));
  auto horizontal = PageCurl(src, 1, params(100, 0, 100, 80, true));
  // The fold ends at half the selection's height, or at its full height.
  EXPECT_EQ(at(vertical, 199, 70), kPhoto);
  EXPECT_NE(at(horizontal, 199, 70), kPhoto);
  EXPECT_NE(at(vertical, 110, 0), kPhoto);
  EXPECT_EQ(at(horizontal, 110, 0), kPhoto);
}
