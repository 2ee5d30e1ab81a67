/*
 * Checks a picture's pixels, its optional mask and the surface that edits them. Masks run opposite
 * to alpha: black is opaque and white is transparent, so conversion to and from QImage inverts the
 * values. Clones must own their pixels, and new pictures must be cleared in every row. The last
 * test reads rows from several threads while the picture's painter is still open.
 */
#include "platform/framework/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/ParallelRows.h"
#include "platform/framework/RGBSurface.h"

namespace {

TEST(Picture, NewPicturesAndMasksAreZeroFilled) {
  Picture p(3, 2, 24);
  EXPECT_EQ(p.Depth(), 24);
  EXPECT_EQ(p.stride() >= 3, true);
  EXPECT_EQ(Color::FromPixel(p.constScanLine(1)[2]), Color(0, 0, 0));
  EXPECT_FALSE(p.HasMask());
  // Asking for the mask creates it, which is why HasMask is checked both before and after.
  auto m = p.Mask();
  EXPECT_TRUE(p.HasMask());
  EXPECT_EQ(maskValue(m->constScanLine(0)[0]), 0);
  // A zero width, an unknown depth and a mask of another size than its 3 by 2 picture are all
  // refused by an exception.
  EXPECT_THROW(Picture(0, 5), OutOfBoundsException);
  EXPECT_THROW(Picture(5, 5, 7), OutOfBoundsException);
  EXPECT_THROW(p.SetMask(Picture::Create(2, 2)), OutOfBoundsException);
}

TEST(Picture, LargePicturesAreClearedInEveryRow) {
  // Large enough to be cleared across the cores; an odd width and height so
  // that no chunk or row end falls on a round number.
  Picture p(1283, 1021);
  for (int y = 0; y < p.Height(); ++y) {
    // Fetches each row anew, because a row's stride may be wider than its width.
    const Pixel32* row = p.constScanLine(y);
    ASSERT_TRUE(std::all_of(row, row + p.Width(), [](Pixel32 v) { return v == 0xFF000000u; }))
        << "row " << y;
  }
}

TEST(Picture, CloneCopiesPixelsAndMaskIndependently) {
  auto p = Picture::Create(2, 2);
  p->rgbSurface().Pixel(1, 1, Color(9, 8, 7));
  p->Mask()->rgbSurface().Pixel(0, 0, Color(255, 255, 255));
  auto c = p->Clone();
  // Changes the original after cloning, so pixels or a mask still shared with the clone would show
  // in the checks.
  p->rgbSurface().Pixel(1, 1, Color(1, 1, 1));
  p->Mask()->rgbSurface().Pixel(0, 0, Color(0, 0, 0));
  EXPECT_EQ(c->rgbSurface().Pixel(1, 1), Color(9, 8, 7));
  EXPECT_EQ(c->Mask()->rgbSurface().Pixel(0, 0), Color(255, 255, 255));
}

TEST(Picture, AlphaBecomesMaskAndBack) {
  QImage img(2, 1, QImage::Format_ARGB32);
  img.setPixel(0, 0, qRgba(10, 20, 30, 255));
  img.setPixel(1, 0, qRgba(0, 0, 0, 0));
  auto p = Picture::FromQImage(img);
  ASSERT_TRUE(p->HasMask());
  EXPECT_EQ(maskValue(p->Mask()->constScanLine(0)[0]), 0);   // opaque: black
  EXPECT_EQ(maskValue(p->Mask()->constScanLine(0)[1]), 255); // transparent: white
  QImage back = p->ToARGB32();
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 255);
  EXPECT_EQ(qAlpha(back.pixel(1, 0)), 0);
  EXPECT_EQ(qRed(back.pixel(0, 0)), 10);
}

TEST(RGBSurface, TransformAndFloodFill) {
  Picture p(4, 1);
  auto s = p.rgbSurface();
  s.Pixel(0, 0, Color(10, 20, 30));
  std::array<int, 256> inv{};
  for (int i = 0; i < 256; ++i) inv[i] = 255 - i;
  // Each channel goes through the table: 10 becomes 245, and the untouched black pixels become
  // white.
  s.Transform(inv);
  EXPECT_EQ(s.Pixel(0, 0), Color(245, 235, 225));
  EXPECT_EQ(s.Pixel(1, 0), Color(255, 255, 255));
  // Pixels 1 to 3 are white now, so the fill spreads over them from 2 and stops at pixel 0, which
  // has another colour.
  s.FloodFill(2, 0, Color(1, 2, 3));
  EXPECT_EQ(s.Pixel(0, 0), Color(245, 235, 225));
  EXPECT_EQ(s.Pixel(3, 0), Color(1, 2, 3));
  // Reading outside the surface gives a default colour and does not throw.
  EXPECT_EQ(s.Pixel(-1, 0), Color());
}

} // namespace

TEST(Picture, RowsCanBeReadFromManyThreadsWhileADrawingIsOpen) {
  // A clash between threads may show only now and then, so each round tries again with a new
  // picture and a newly opened painter.
  for (int round = 0; round < 50; ++round) {
    auto p = Picture::Create(64, 256);
    p->graphics().ForeColor = Color(10, 20, 30);
    p->graphics().FillRect(0, 0, 64, 256); // leaves the painter open
    std::atomic<int> sum{0};
    ParallelRows(
        256,
        [&](int begin, int end) {
          for (int y = begin; y < end; ++y)
            sum += blue(p->constScanLine(y)[63]);
        },
        1);
    // Blue is 30 in each of the 256 rows. A row read before the fill had reached the pixels would
    // lower the sum.
    ASSERT_EQ(sum.load(), 256 * 30);
  }
}
