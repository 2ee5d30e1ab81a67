#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstring>

#include "browser/browserThumbnail.h"
#include "browser/browserThumbnailGetter.h"
#include "platform/framework/Graphics.h"
#include "tests/browser/BrowserTestSupport.h"
#include "tests/support/MeanDifference.h"
#include "thumbnails/ThumbnailJob.h"

namespace {

// What a photo's thumbnail holds: smooth light, a sharp edge and fine texture.
QImage Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = int(seed >> 29); // 0..7
      const int sky = 120 + 100 * y / std::max(h, 1);
      const bool ground = y > h / 2 + (x % 37) / 3;
      const int v = ground ? 60 + (x + y) % 40 + grain : sky;
      image.setPixel(x, y, qRgb(v, ground ? v + 30 : v, ground ? v / 2 : 250));
    }
  return image;
}

bool SameImage(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format())
    return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * 4) != 0)
      return false;
  return true;
}

// What the views draw of a picture: scaled into a cell as the icon view does.
QImage Drawn(const Picture& p, int w, int h) {
  auto canvas = Picture::Create(300, 300);
  canvas->graphics().DrawPicture(p, 13, 21, w, h);
  return canvas->image().copy();
}

} // namespace

TEST(browserThumbnail, PackedThumbnailsComeBackCloseToTheirPixels) {
  for (QSize size : {QSize(256, 171), QSize(1, 1), QSize(3, 256), QSize(256, 192)}) {
    SCOPED_TRACE(size.width());
    const QImage image = Photo(size.width(), size.height());
    const QByteArray packed = ThumbnailJob::Pack(image);
    ASSERT_FALSE(packed.isEmpty());
    const QImage back = ThumbnailJob::Unpack(packed, size.width(), size.height());
    ASSERT_EQ(back.format(), QImage::Format_RGB32);
    EXPECT_LT(MeanDifference(back, image), 3.0);
    EXPECT_TRUE(ThumbnailJob::Unpack(packed, size.width() + 1, size.height()).isNull());
  }
  EXPECT_TRUE(ThumbnailJob::Unpack(QByteArray("junk"), 4, 4).isNull());
}

TEST(browserThumbnail, OnlyOpaqueRgbImagesArePacked) {
  QImage alpha(8, 8, QImage::Format_ARGB32);
  alpha.fill(qRgba(1, 2, 3, 100));
  EXPECT_TRUE(ThumbnailJob::Pack(alpha).isEmpty());
  EXPECT_TRUE(ThumbnailJob::Pack(QImage()).isEmpty());
  // A pad byte that is not opaque would not come back: such an image stays as it is.
  QImage pad = Photo(8, 8);
  reinterpret_cast<QRgb*>(pad.scanLine(3))[2] = 0x00123456;
  EXPECT_TRUE(ThumbnailJob::Pack(pad).isEmpty());
  browserThumbnailGetter::Result kept;
  kept.image = alpha;
  browserThumbnailGetter::Pack(kept);
  EXPECT_TRUE(kept.packed.isEmpty());
  EXPECT_FALSE(kept.image.isNull());
}

// A thumbnail keeps a tenth of its pixels' bytes, or less, so that a folder
// of many thousand photos keeps them all; drawn, it looks as the picture does.
TEST(browserThumbnail, KeepsATenthOfThePixelBytesAndDrawsClose) {
  const QImage image = Photo(256, 192);
  const PictureRef plain = Picture::FromQImage(image);
  auto packed = browserThumbnail::Create(256, 192, ThumbnailJob::Pack(image));
  ASSERT_TRUE(packed);
  EXPECT_LT(packed->PackedBytes(), std::size_t(256 * 192 * 4 / 10));
  EXPECT_EQ(packed->Width(), 256);
  EXPECT_EQ(packed->Height(), 192);
  EXPECT_EQ(packed->Depth(), 32);
  EXPECT_FALSE(packed->hasAlpha());
  PictureRef p = packed->Picture();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->HasMask());
  for (QSize cell : {QSize(128, 96), QSize(256, 192), QSize(32, 24), QSize(77, 58)})
    EXPECT_LT(MeanDifference(Drawn(*p, cell.width(), cell.height()),
                             Drawn(*plain, cell.width(), cell.height())),
              2.0)
        << cell.width();
}

TEST(browserThumbnail, TheCacheKeepsTheLatestPicturesAndAHeldOneStaysWhole) {
  const QImage image = Photo(40, 30);
  auto first = browserThumbnail::Create(40, 30, ThumbnailJob::Pack(image));
  PictureRef held = first->Picture();
  EXPECT_EQ(first->Picture(), held);
  std::vector<browserThumbnailRef> others;
  for (int i = 0; i < browserThumbnail::kCachedPictures; ++i) {
    others.push_back(browserThumbnail::Create(40, 30, ThumbnailJob::Pack(image)));
    others.back()->Picture();
  }
  // Held by the caller, the picture lives on and is handed out again.
  EXPECT_EQ(first->Picture(), held);
  held.reset();
  for (auto& o : others)
    o->Picture();
  auto again = first->Picture();
  ASSERT_TRUE(again);
  EXPECT_TRUE(SameImage(again->image(), ThumbnailJob::Unpack(ThumbnailJob::Pack(image), 40, 30)));
}

TEST(browserThumbnail, WrongSizesMakeNone) {
  EXPECT_FALSE(browserThumbnail::Create(0, 5, QByteArray("x")));
  EXPECT_FALSE(browserThumbnail::Create(5, 5, QByteArray()));
  auto bad = browserThumbnail::Create(5, 5, QByteArray("not packed"));
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->Picture());
}

namespace {
class PackedPass : public BrowserTest {};
} // namespace

// A pass keeps a photo's thumbnail packed, and gives the views the pixels of
// the image reader's thumbnail.
TEST_F(PackedPass, AnItemKeepsItsThumbnailPackedWithItsPixels) {
  browserThumbnailGetter getter;
  getter.runOnCallerThread = true;
  const FolderItemRef photo = jpeg("packed.jpg", Photo(640, 480), 6);
  auto b = std::make_shared<browserItem>(photo);
  getter.item.push_back(Variant(b));
  getter.Run();
  auto packed = std::dynamic_pointer_cast<browserThumbnail>(b->image);
  ASSERT_TRUE(packed);
  const QImage made = browserThumbnailGetter::Make(browserThumbnailGetter::RequestFor(photo),
                                                   *IBrowserFilePreviews::Current())
                          .image;
  ASSERT_EQ(made.size(), QSize(192, 256));
  EXPECT_LT(packed->PackedBytes(), std::size_t(192 * 256 * 4 / 10));
  ASSERT_TRUE(packed->Picture());
  EXPECT_LT(MeanDifference(packed->Picture()->image(), made.convertToFormat(QImage::Format_RGB32)),
            2.0);
}
