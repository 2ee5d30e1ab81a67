#include "imagefiles/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <utility>

#include "ImageFiles.h"
#include "imagefiles/ImageIO.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

using namespace ImageFiles;

namespace {

class TestFile : public ImageFile {
public:
  using ImageFile::attachFileExtension;
  using ImageFile::inverse;
};

FolderItemRef fresh(const std::string& name) {
  const std::string path = TempPath(name);
  std::filesystem::remove(path);
  return FolderItem::FromPath(path);
}

int32_t numberIn(CFDictionaryRef d, const char* key) {
  auto v = static_cast<CFNumberRef>(CFDictionaryGetValue(d, CFNamedConstantString(key)));
  int32_t out = -1;
  if (v)
    CFNumberGetValue(v, kCFNumberSInt32Type, &out);
  return out;
}

} // namespace

TEST(ImageFile, ANewFileIsEmpty) {
  ImageFile f;
  EXPECT_EQ(f.Count(), -1);
  EXPECT_EQ(f.FirstImage(), nullptr);
  EXPECT_EQ(f.FileType, "com.apple.pict");
  EXPECT_EQ(f.DisplayFileType(), "PICT image");
  f.AddPicture(nullptr);
  EXPECT_EQ(f.Count(), -1);
  f.AddPicture(Picture::FromQImage(Quadrants(4, 4)));
  EXPECT_EQ(f.Count(), 0);
  ASSERT_TRUE(f.FirstImage());
  EXPECT_EQ(f.FirstImage()->Width(), 4);
}

TEST(ImageFile, DisplayFileTypeAndSetFormatFromFile) {
  ImageFile f;
  f.FileType = "PUBLIC.PNG";
  EXPECT_EQ(f.DisplayFileType(), "PNG image");
  f.FileType = "com.ilm.openexr-image";
  EXPECT_EQ(f.DisplayFileType(), "com.ilm.openexr-image");
  struct Case {
    const char *name, *type;
  } cases[] = {{"Photo.png", "public.png"},
               {"Photo.tiff", "public.tiff"},
               {"Photo.JPEG", "public.jpeg"},
               {"Photo.bmp", "com.microsoft.bmp"},
               {"Photo.txt", "kept"}};
  for (const Case& c : cases) {
    f.FileType = "kept";
    f.Folderitem = FolderItem::FromPath(TempPath(c.name));
    f.SetFormatFromFile();
    EXPECT_EQ(f.FileType, c.type) << c.name;
  }
  f.Folderitem = nullptr;
  EXPECT_THROW(f.SetFormatFromFile(), NilObjectException);
}

TEST(ImageFile, AttachedExtensions) {
  struct Case {
    const char *type, *name, *result;
  } cases[] = {
      {"public.jpeg", "Holiday", "Holiday.jpg"},
      {"public.jpeg", "Holiday.jpeg", "Holiday.jpg"},
      {"public.jpeg", "Holiday.JPG", "Holiday.JPG"},
      {"public.jpeg", "my.trip.png", "my.trip.jpg"},
      {"public.jpeg", "2010.05.03 Beach", "2010.05.03 Beach.jpg"},
      {"public.tiff", "Scan.tiff", "Scan.tif"},
      {"public.png", "Trip", "Trip.png"},
      {"public.png", "notes.txt", "notes.txt.png"},
      {"com.ilm.openexr-image", "Render", "Render"},
  };
  TestFile f;
  for (const Case& c : cases) {
    FolderItemRef file = FolderItem::FromPath(TempPath(c.name));
    FolderItemRef named = f.attachFileExtension(file, c.type);
    EXPECT_EQ(named->Name(), c.result) << c.name;
    EXPECT_EQ(named->Parent()->NativePath(), file->Parent()->NativePath());
    if (std::string(c.result) == c.name) {
      EXPECT_EQ(named, file) << "the same item comes back";
    }
  }
  EXPECT_THROW(f.attachFileExtension(nullptr, "public.png"), NilObjectException);
}

TEST(ImageFile, InverseIsTheNegative) {
  PictureRef white = Picture::Create(6, 4, 24);
  white->image().fill(0xFFFFFFFFu);
  PictureRef black = TestFile::inverse(white);
  EXPECT_EQ(black->Width(), 6);
  EXPECT_EQ(black->Height(), 4);
  EXPECT_EQ(black->Depth(), 32);
  EXPECT_EQ(ColourAt(*black, 3, 2), 0u);
  EXPECT_EQ(ColourAt(*white, 3, 2), 0xFFFFFFu);
}

TEST(ImageFile, SaveRefusals) {
  LogCapture log;
  ImageFile f;
  f.Folderitem = fresh("none.png");
  f.Save1();
  EXPECT_EQ(f.LastError, "No Images");
  EXPECT_EQ(f.Folderitem->Name(), "none.png");
  EXPECT_FALSE(f.Folderitem->Exists());
  f.AddPicture(Picture::FromQImage(Quadrants(4, 4)));
  f.Folderitem = nullptr;
  f.Save1();
  EXPECT_EQ(f.LastError, "No File To Save To");
  EXPECT_TRUE(log.lines.empty());
}

TEST(ImageFile, SavesWithTheExtensionAndTheFourEntries) {
  ImageFile f;
  f.FileType = "public.png";
  f.Folderitem = fresh("Trip");
  std::filesystem::remove(TempPath("Trip.png"));
  f.AddPicture(Picture::FromQImage(Quadrants(12, 8)));
  f.Save1();
  EXPECT_EQ(f.LastError, "");
  EXPECT_EQ(f.Folderitem->Name(), "Trip.png");
  ASSERT_TRUE(f.Folderitem->Exists());
  ImageFileRef back = ImageIO::OpenAsImageFile(f.Folderitem, 0);
  ASSERT_TRUE(back && back->FirstImage());
  EXPECT_EQ(back->FirstImage()->Width(), 12);
  EXPECT_EQ(back->FirstImage()->HorizontalResolution(), 72) << "a picture without one is 72 dpi";
  EXPECT_EQ(back->FirstImage()->VerticalResolution(), 72);
  EXPECT_EQ(ColourAt(*back->FirstImage()->Picture(), 1, 1), 0xFF0000u);
}

TEST(ImageFile, OrientationIsWrittenAsOneAndTheSourceKeepsItsOwn) {
  const std::string source = TempPath("six.jpg");
  ASSERT_TRUE(Write(source, "public.jpeg", {Quadrants(20, 10)}, 6));
  ImageFileRef f = ImageIO::OpenAsImageFile(FolderItem::FromPath(source), 1);
  ASSERT_TRUE(f && f->FirstImage());
  f->FileType = "public.jpeg";
  f->Folderitem = fresh("six-copy.jpg");
  f->Save1();
  ASSERT_EQ(f->LastError, "");
  EXPECT_EQ(numberIn(f->FirstImage()->PropertiesRef, "kCGImagePropertyOrientation"), 6);
  ImageFileRef back = ImageIO::OpenAsImageFile(f->Folderitem, 1);
  ASSERT_TRUE(back && back->FirstImage());
  EXPECT_EQ(back->FirstImage()->Orientation, 1);
  auto tiff = static_cast<CFDictionaryRef>(CFDictionaryGetValue(
      back->FirstImage()->PropertiesRef, CFNamedConstantString("kCGImagePropertyTIFFDictionary")));
  if (tiff) {
    const int32_t o = numberIn(tiff, "kCGImagePropertyOrientation");
    EXPECT_TRUE(o == -1 || o == 1) << o;
  }
}

TEST(ImageFile, SeveralImagesInOneFileAndTransparencyKept) {
  // A GIF's frames are drawn on one screen, which is as large as the largest.
  for (const auto& [type, name, canvas] : {std::tuple{"public.tiff", "pages.tif", false},
                                           std::tuple{"com.compuserve.gif", "pages.gif", true}}) {
    SCOPED_TRACE(type);
    ImageFile f;
    f.FileType = type;
    f.Folderitem = fresh(name);
    for (int w : {8, 16, 24})
      f.AddPicture(Picture::FromQImage(Quadrants(w, 8, true)));
    f.Save1();
    ASSERT_EQ(f.LastError, "");
    ImageFileRef back = ImageIO::OpenAsImageFile(f.Folderitem, 0);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Image[0]->Width(), canvas ? 24 : 8);
    EXPECT_EQ(back->Image[2]->Width(), 24);
    PictureRef p = back->Image[1]->Picture();
    ASSERT_TRUE(back->Image[1]->hasAlpha());
    EXPECT_EQ(MaskAt(*p, 1, 1), 255) << "transparent where the mask was white";
    EXPECT_EQ(MaskAt(*p, 14, 6), 0) << "opaque where it was black";
    EXPECT_EQ(ColourAt(*p, 14, 1), 0x00FF00u);
    EXPECT_EQ(ColourAt(*p, 1, 6), 0x0000FFu);
  }
}

TEST(ImageFile, GreyPicturesAreWrittenGrey) {
  const std::string source = TempPath("grey-source.png");
  QImage grey(8, 8, QImage::Format_Grayscale8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      grey.setPixel(x, y, qRgb(x * 30, x * 30, x * 30));
  ASSERT_TRUE(Write(source, "public.png", {grey}));
  for (const auto& [type, name, keepsModel] :
       {std::tuple{"public.png", "grey.png", true},
        std::tuple{"com.compuserve.gif", "grey.gif", false}}) {
    SCOPED_TRACE(type);
    ImageFileRef f = ImageIO::OpenAsImageFile(FolderItem::FromPath(source), 1);
    ASSERT_TRUE(f && f->FirstImage());
    ASSERT_EQ(f->FirstImage()->ColorSpace, ExtendedPicture::kGray);
    f->FileType = type;
    f->Folderitem = fresh(name);
    f->Save1();
    ASSERT_EQ(f->LastError, "");
    ImageFileRef back = ImageIO::OpenAsImageFile(f->Folderitem, 1);
    ASSERT_TRUE(back && back->FirstImage());
    if (keepsModel) {
      EXPECT_EQ(back->FirstImage()->ColorSpace, ExtendedPicture::kGray);
    }
    PictureRef p = back->FirstImage()->Picture();
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(ColourAt(*p, x, 3), 0x010101u * uint32_t(x * 30)) << x;
  }
}

TEST(ImageFile, AMadeUpNameNeverReplacesAnotherFile) {
  LogCapture log;
  const std::string other = TempPath("Beach.jpg");
  WriteBytes(other, "someone else's file");
  ImageFile f;
  f.FileType = "public.jpeg";
  f.Folderitem = FolderItem::FromPath(TempPath("Beach"));
  f.AddPicture(Picture::FromQImage(Quadrants(4, 4)));
  f.Save1();
  EXPECT_EQ(f.LastError,
            "A different file named \"Beach.jpg\" is already there, so nothing was written.");
  EXPECT_EQ(f.Folderitem->Name(), "Beach.jpg");
  ASSERT_EQ(log.lines.size(), 1u);
  std::ifstream in(other);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "someone else's file");
  // The name the caller gave is theirs to replace; a later success clears the error.
  f.Folderitem = FolderItem::FromPath(other);
  f.Save1();
  EXPECT_EQ(f.LastError, "");
  EXPECT_GT(FolderItem::FromPath(other)->Length(), 100u);
}

TEST(ImageFile, ADestinationThatCannotBeMade) {
  LogCapture log;
  ImageFile f;
  f.FileType = "com.example.nothing";
  f.Folderitem = fresh("nothing.xyz");
  f.AddPicture(Picture::FromQImage(Quadrants(4, 4)));
  f.Save1();
  EXPECT_EQ(f.LastError,
            "Core Graphics was unable to create a destination at " + f.Folderitem->URLPath());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], f.LastError);
}

TEST(ImageFile, APictureWithoutPixelsFailsTheSave) {
  ImageFile f;
  f.FileType = "public.png";
  f.Folderitem = fresh("nopixels.png");
  f.Image.push_back(std::make_shared<ExtendedPicture>(nullptr, nullptr));
  EXPECT_THROW(f.Save1(), NilObjectException);
  EXPECT_FALSE(f.Folderitem->Exists());
}

TEST(ImageFile, AMissingResolutionIsWrittenAs72) {
  CFMutableDictionaryRef props = CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFStringRef rgb = CFStringCreateWithCString(nullptr, "RGB", kCFStringEncodingUTF8);
  CFDictionarySetValue(props, CFNamedConstantString("kCGImagePropertyColorModel"), rgb);
  CFRelease(rgb);
  auto picture = std::make_shared<ExtendedPicture>(CGImageCreateWithQImage(Quadrants(8, 8)), props);
  ASSERT_EQ(picture->HorizontalResolution(), 0);
  ImageFile f;
  f.FileType = "public.tiff";
  f.Folderitem = fresh("dpi.tif");
  f.Image.push_back(picture);
  f.Save1();
  ASSERT_EQ(f.LastError, "");
  ImageFileRef back = ImageIO::OpenAsImageFile(f.Folderitem, 1);
  ASSERT_TRUE(back && back->FirstImage());
  EXPECT_EQ(back->FirstImage()->HorizontalResolution(), 72);
  EXPECT_EQ(back->FirstImage()->VerticalResolution(), 72);
}

TEST(ImageFile, AnImageWhosePixelsCannotBeHadFailsTheSave) {
  LogCapture log;
  // An image whose decoding fails when its pixels are first asked for.
  CGImageRef broken =
      CGImageCreateDecoding(8, 8, PixelBuffer::Layout::BGRX8, [] { return PixelBuffer(); });
  ImageFile f;
  f.FileType = "public.tiff";
  f.Folderitem = fresh("broken.tif");
  f.Image.push_back(std::make_shared<ExtendedPicture>(broken, nullptr));
  f.AddPicture(Picture::FromQImage(Quadrants(4, 4)));
  f.Save1();
  EXPECT_EQ(f.LastError, "Unable to capture the pixels of image 1 of 2");
  EXPECT_FALSE(f.Folderitem->Exists()) << "no file with a missing image";
  ASSERT_EQ(log.lines.size(), 1u);
}
