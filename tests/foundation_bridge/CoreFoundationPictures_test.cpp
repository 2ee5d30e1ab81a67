#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/imageio/CGImageDestination.h"
#include "tests/support/MeanDifference.h"
#include "tests/support/OrientationCases.h"
#include "tests/support/OtherTools.h"

namespace {

// A 3 by 2 PNG whose pixels tell where they were (red x * 80 + 10, green
// y * 100 + 20), tagged with the orientation.
FolderItemRef writtenFile(const QTemporaryDir& dir, const QImage& pixels, int orientation,
                          const char* type, const std::string& name) {
  const std::string path = dir.path().toStdString() + "/" + name;
  CGImageRef image = CGImageCreateWithQImage(pixels);
  CFStringRef png = CFStringCreateWithUTF8String(type);
  CGImageDestinationRef d = CGImageDestinationCreateWithPath(path, png, 1, nullptr);
  CFNumberRef o = CFNumberCreate(nullptr, kCFNumberSInt32Type, &orientation);
  const void* keys[] = {CFNamedConstantString("kCGImagePropertyOrientation")};
  const void* values[] = {o};
  CFDictionaryRef props =
      CFDictionaryCreate(nullptr, keys, values, orientation ? 1 : 0, &kCFTypeDictionaryKeyCallBacks,
                         &kCFTypeDictionaryValueCallBacks);
  CGImageDestinationAddImage(d, image, props);
  EXPECT_TRUE(CGImageDestinationFinalize(d));
  for (CFTypeRef r :
       {CFTypeRef(props), CFTypeRef(o), CFTypeRef(d), CFTypeRef(png), CFTypeRef(image)})
    CFRelease(r);
  return std::make_shared<FolderItem>(path);
}

FolderItemRef taggedFile(const QTemporaryDir& dir, int orientation) {
  QImage pixels(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      pixels.setPixel(x, y, qRgb(x * 80 + 10, y * 100 + 20, 200));
  return writtenFile(dir, pixels, orientation, "public.png",
                     "o" + std::to_string(orientation) + ".png");
}

// An upright JPEG's picture is its decoded rows; the drawing that turns the
// others (and makes the mask) gives the same pixels.
TEST(OpenPictureUsingNSImage, UprightJpegsAsTheDrawingGivesThem) {
  QTemporaryDir dir;
  QImage colour(37, 23, QImage::Format_RGB32);
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x)
      colour.setPixel(x, y,
                      qRgb((x * 53 + y * 7) % 256, (y * 91 + x * x) % 256, (x ^ y) * 5 % 256));
  QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  struct Case {
    const QImage& pixels;
    int orientation;
  };
  const Case cases[] = {{colour, 0}, {colour, 1}, {grey, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    FolderItemRef file = writtenFile(dir, c.pixels, c.orientation, "public.jpeg",
                                     std::to_string(c.pixels.depth()) + "-" +
                                         std::to_string(c.orientation) + ".jpg");
    PictureRef fast = CoreFoundation::OpenPictureUsingNSImage(file, true);
    PictureRef drawn = CoreFoundation::OpenPictureUsingNSImage(file, false);
    ASSERT_TRUE(fast && drawn);
    ASSERT_EQ(fast->Width(), 37);
    ASSERT_EQ(fast->Height(), 23);
    EXPECT_FALSE(fast->HasMask());
    for (int y = 0; y < 23; ++y)
      ASSERT_EQ(std::memcmp(fast->constScanLine(y), drawn->constScanLine(y), 37 * 4), 0) << y;
    // The picture is its own: writing it leaves the next one opened as the file has it.
    const Pixel32 first = fast->constScanLine(0)[0];
    fast->scanLine(0)[0] = 0xFF000000u;
    EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(file, true)->constScanLine(0)[0], first);
  }
}

TEST(OpenPictureUsingNSImage, TurnsUprightByTheOrientation) {
  QTemporaryDir dir;
  for (int upright : {0, 1}) {
    PictureRef p = CoreFoundation::OpenPictureUsingNSImage(taggedFile(dir, upright), true);
    ASSERT_TRUE(p);
    EXPECT_TRUE(OrientationCases::landsRight(*p, {upright, false, [](int x, int y) {
                                                    return std::pair{x, y};
                                                  }}));
  }
  for (const OrientationCases::Turn& t : OrientationCases::kTurns) {
    SCOPED_TRACE(t.orientation);
    PictureRef p = CoreFoundation::OpenPictureUsingNSImage(taggedFile(dir, t.orientation), true);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->HasMask());
    EXPECT_TRUE(OrientationCases::landsRight(*p, t));
  }
}

TEST(OpenPictureUsingNSImage, AliasesAndFilesThatAreNoImages) {
  QTemporaryDir dir;
  FolderItemRef file = taggedFile(dir, 6);
  const std::string link = dir.path().toStdString() + "/link.png";
  std::filesystem::create_symlink(file->path(), link);
  PictureRef viaLink =
      CoreFoundation::OpenPictureUsingNSImage(std::make_shared<FolderItem>(link), true);
  ASSERT_TRUE(viaLink);
  EXPECT_EQ(viaLink->Width(), 2);
  const std::string dead = dir.path().toStdString() + "/dead.png";
  std::filesystem::create_symlink(dir.path().toStdString() + "/gone.png", dead);
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(std::make_shared<FolderItem>(dead), true),
            nullptr);
  const std::string text = dir.path().toStdString() + "/note.txt";
  std::ofstream(text) << "not an image";
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(std::make_shared<FolderItem>(text), true),
            nullptr);
  EXPECT_EQ(CoreFoundation::OpenPictureUsingNSImage(nullptr, true), nullptr);
  PictureRef masked = CoreFoundation::OpenPictureUsingNSImage(file, false);
  ASSERT_TRUE(masked);
  EXPECT_EQ(maskValue(masked->Mask(false)->constScanLine(1)[1]), 0); // wholly drawn
}

// A photo whose alpha ramps to clear over a flat colour opens as its pixels
// over black, whatever type it comes in, with no colour under clear pixels
// and no stripes where alpha is low; with a mask asked for, the mask is its
// transparency over the same pixels.
TEST(OpenPictureUsingNSImage, TransparencyShowsOverBlackForEveryType) {
  ASSERT_FALSE(OtherTools::OddImages().empty());
  for (const char* name : {"ramp.png", "ramp.tga", "ramp.tif", "ramp.sgi", "unassoc8.tif",
                           "assoc8.tif", "palette8-alpha.tif", "rgba.psd"}) {
    SCOPED_TRACE(name);
    const std::string path = OtherTools::OddImage(name);
    const QImage magick = OtherTools::ImageMagickDecode(
        std::string(name) == "rgba.psd" ? path + "[1]" : path); // its layer: see the reader's test
    ASSERT_FALSE(magick.isNull());
    const QImage shown = OtherTools::OverBlack(magick);
    const auto file = std::make_shared<FolderItem>(path);
    PictureRef photo = CoreFoundation::OpenPictureUsingNSImage(file, true);
    ASSERT_TRUE(photo);
    EXPECT_FALSE(photo->HasMask());
    EXPECT_LE(MeanDifference(photo->image(), shown), 1.0);
    PictureRef masked = CoreFoundation::OpenPictureUsingNSImage(file, false);
    ASSERT_TRUE(masked);
    ASSERT_TRUE(masked->HasMask());
    EXPECT_LE(MeanDifference(masked->image(), shown), 1.0) << "the same pixels under the mask";
    double maskOff = 0;
    for (int y = 0; y < magick.height(); ++y)
      for (int x = 0; x < magick.width(); ++x)
        maskOff += std::abs(maskValue(masked->Mask(false)->constScanLine(y)[x]) -
                            (255 - qAlpha(magick.pixel(x, y))));
    EXPECT_LE(maskOff / (magick.width() * magick.height()), 1.0) << "white is clear";
  }
}

TEST(NSImageFromPicture, KeepsTheMask) {
  auto picture = Picture::Create(4, 3);
  picture->Mask()->scanLine(0)[0] = 0xFFFFFFFFu;
  NSImageMBSRef ns = CoreFoundation::NSImageFromPicture(picture);
  ASSERT_TRUE(ns);
  EXPECT_EQ(ns->MaximumPixelWidth(), 4);
  EXPECT_EQ(qAlpha(ns->image().pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(ns->image().pixel(1, 0)), 255);
  EXPECT_THROW(CoreFoundation::NSImageFromPicture(nullptr), NilObjectException);
}

} // namespace
