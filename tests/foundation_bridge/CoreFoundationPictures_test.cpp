#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Pixels.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"

namespace {

// A 30 by 10 PNG, red in its left third, with the given orientation tag.
FolderItemRef writeTagged(const QTemporaryDir& dir, const char* name, int orientation,
                          bool transparent = false) {
  QImage img(30, 10, QImage::Format_ARGB32);
  img.fill(qRgba(0, 0, 255, transparent ? 0 : 255));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      img.setPixel(x, y, qRgba(255, 0, 0, 255));
  auto writer = ImageWriter::Create("public.png", 1);
  PropertyValue props = PropertyValue::MakeDict();
  props.set(ImagePropertyKeys::Orientation, PropertyValue::Int32(orientation));
  EXPECT_TRUE(writer->addImage(PixelBuffer::FromQImage(img), props));
  const std::string path = dir.filePath(name).toStdString();
  EXPECT_TRUE(writer->finalizeToFile(path));
  return FolderItem::FromPath(path);
}

int redAt(const PictureRef& p, int x, int y) {
  return red(p->constScanLine(y)[x]);
}

} // namespace

TEST(CoreFoundationPictures, OpenedUprightByTheOrientationTag) {
  QTemporaryDir dir;
  struct Case {
    int orientation;
    int width, height;
    int redX, redY; // a pixel of the red end once upright
  } cases[] = {
      {1, 30, 10, 2, 5},
      {3, 30, 10, 27, 5},
      {6, 10, 30, 5, 2},
      {8, 10, 30, 5, 27},
  };
  for (const Case& c : cases) {
    PictureRef p = CoreFoundation::OpenPictureUsingNSImage(
        writeTagged(dir, ("o" + std::to_string(c.orientation) + ".png").c_str(), c.orientation),
        true);
    ASSERT_TRUE(p) << c.orientation;
    EXPECT_EQ(p->Width(), c.width) << c.orientation;
    EXPECT_EQ(p->Height(), c.height) << c.orientation;
    EXPECT_EQ(redAt(p, c.redX, c.redY), 255) << c.orientation;
  }
}

TEST(CoreFoundationPictures, TransparencyBecomesAMaskUnlessOnlyThePictureIsAsked) {
  QTemporaryDir dir;
  const FolderItemRef file = writeTagged(dir, "clear.png", 1, true);
  EXPECT_TRUE(CoreFoundation::OpenPictureUsingNSImage(file, false)->HasMask());
  EXPECT_FALSE(CoreFoundation::OpenPictureUsingNSImage(file, true)->HasMask());
}

TEST(CoreFoundationPictures, WhatIsNoImageGivesNil) {
  QTemporaryDir dir;
  const FolderItemRef text = FolderItem::FromPath(dir.filePath("notes.png").toStdString());
  QFile f(dir.filePath("notes.png"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(nullptr, true), nullptr);
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(text, true), nullptr);
  EXPECT_EQ(
      CoreFoundation::OpenPictureUsingNSImage(FolderItem::FromPath(dir.path().toStdString()), true),
      nullptr);
  const FolderItemRef link = FolderItem::FromPath(dir.filePath("dead.png").toStdString());
  std::filesystem::create_symlink(dir.filePath("gone.png").toStdString(), link->path());
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(link, true), nullptr);
  const FolderItemRef good = writeTagged(dir, "good.png", 1);
  const FolderItemRef alias = FolderItem::FromPath(dir.filePath("alias.png").toStdString());
  std::filesystem::create_symlink(good->path(), alias->path());
  EXPECT_TRUE(CoreFoundation::OpenPictureUsingNSImage(alias, true));
}
