/*
 * Writes small images to a temporary folder and reads each back twice, through OpenResourcePicture
 * and through OpenAsPicture, expecting the same picture from both. A missing or damaged file must
 * give an empty reference.
 */
#include "platform/framework/PictureFile.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"
#include "tests/support/SamePicture.h"

namespace {

// One image file to try. The part of name before the dot also becomes the test's name, and layout
// decides whether the alpha set below is kept.
struct Case {
  const char* name;
  const char* format;
  QImage::Format layout;
};

class ResourcePicture : public ::testing::TestWithParam<Case> {};

// The program's own pictures read through Qt come out as the system's reader gives them.
TEST_P(ResourcePicture, MatchesTheSystemReader) {
  QTemporaryDir dir;
  QImage image(7, 5, GetParam().layout);
  // Column 0 is fully transparent and the others get alpha 128 to 228 going down, so partial
  // transparency is covered as well. An RGB32 image ignores these alphas.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixelColor(x, y, QColor(x * 36, y * 60, 200, x == 0 ? 0 : 128 + y * 25));
  const QString path = dir.path() + "/" + GetParam().name;
  ASSERT_TRUE(image.save(path, GetParam().format));
  FolderItemRef file = FolderItem::FromPath(path.toStdString());
  PictureRef ours = OpenResourcePicture(*file);
  PictureRef system = OpenAsPicture(*file);
  ASSERT_TRUE(ours);
  ASSERT_TRUE(system);
  // Compares the two readers with each other and not with image, because JPEG does not keep the
  // exact colours.
  ExpectSamePicture(*ours, *system);
}

INSTANTIATE_TEST_SUITE_P(Files, ResourcePicture,
                         ::testing::Values(Case{"alpha.png", "PNG", QImage::Format_ARGB32},
                                           Case{"opaque.png", "PNG", QImage::Format_RGB32},
                                           Case{"other.jpg", "JPEG", QImage::Format_RGB32}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string n = info.param.name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "alpha.png" becomes "alpha".
                           return n.substr(0, n.find('.'));
                         });

TEST(ResourcePictureFile, AMissingOrUnreadableFileGivesNone) {
  QTemporaryDir dir;
  EXPECT_FALSE(
      OpenResourcePicture(*FolderItem::FromPath((dir.path() + "/none.png").toStdString())));
  QFile bad(dir.path() + "/bad.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // A correct PNG signature followed by junk: the file is recognised as a PNG and fails only when
  // it is decoded.
  bad.write("\x89PNG\r\n\x1a\nnot really");
  // Writes the buffered bytes out before the file is read by name.
  bad.close();
  EXPECT_FALSE(OpenResourcePicture(*FolderItem::FromPath(bad.fileName().toStdString())));
}

} // namespace
