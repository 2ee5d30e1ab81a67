#include "imagefiles/ImageIO.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "IconBytes.h"
#include "ImageFiles.h"
#include "imagefiles/ImagesWritableMac.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

using namespace ImageFiles;

namespace {

FolderItemRef item(const std::string& path) {
  return FolderItem::FromPath(path);
}

// A 40 x 30 JPEG whose EXIF orientation is 6.
std::string turnedJpeg() {
  static const std::string path = [] {
    const std::string p = TempPath("turned.jpg");
    Write(p, "public.jpeg", {Quadrants(40, 30)}, 6);
    return p;
  }();
  return path;
}

} // namespace

TEST(ImageIO, ModeZeroReadsEveryImageWithProperties) {
  const std::string path = TempPath("three.tif");
  ASSERT_TRUE(Write(path, "public.tiff", {Quadrants(8, 8), Quadrants(16, 8), Quadrants(8, 16)}));
  ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Count(), 2);
  EXPECT_EQ(f->FileType, "public.tiff");
  EXPECT_NE(f->PropertiesRef, nullptr);
  ASSERT_TRUE(f->ThumbNail);
  EXPECT_EQ(f->Image[1]->Width(), 16);
  EXPECT_EQ(f->Folderitem->NativePath(), path);
  ImageFileRef first = ImageIO::OpenAsImageFile(item(path), 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Count(), 0);
  EXPECT_EQ(first->ThumbNail, nullptr);
  EXPECT_EQ(first->PropertiesRef, nullptr);
}

TEST(ImageIO, TheOrientationWaitsForApplyOrientationButTheThumbnailIsUpright) {
  ImageFileRef full = ImageIO::OpenAsImageFile(item(turnedJpeg()), 0);
  ASSERT_TRUE(full && full->FirstImage());
  ExtendedPictureRef image = full->FirstImage();
  EXPECT_EQ(image->Orientation, 6);
  EXPECT_EQ(image->Width(), 40);
  EXPECT_EQ(image->Height(), 30);

  ImageFileRef thumb = ImageIO::OpenAsImageFile(item(turnedJpeg()), 2);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->Count(), -1);
  ASSERT_TRUE(thumb->ThumbNail);
  EXPECT_EQ(thumb->ThumbNail->Width(), 30);
  EXPECT_EQ(thumb->ThumbNail->Height(), 40);
  // Upright: the stored top-left (red) quadrant is now at the top right.
  PictureRef p = thumb->ThumbNail->Picture();
  EXPECT_TRUE(Near(ColourAt(*p, 27, 2), 0xFF0000, 40)) << std::hex << ColourAt(*p, 27, 2);
}

TEST(ImageIO, TheThumbnailIsAtMost256Pixels) {
  const std::string path = TempPath("big.png");
  ASSERT_TRUE(Write(path, "public.png", {Quadrants(600, 300)}));
  ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 2);
  ASSERT_TRUE(f && f->ThumbNail);
  EXPECT_EQ(f->ThumbNail->Width(), 256);
  EXPECT_EQ(f->ThumbNail->Height(), 128);
}

TEST(ImageIO, AnUndecodableImageIsSkippedAndReported) {
  LogCapture log;
  const std::string path = TempPath("scan.fpx");
  WriteBytes(path, FlashPixBytes());
  ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Count(), -1);
  EXPECT_EQ(ImageIO::LastError(), -3);
  EXPECT_EQ(ImageIO::LastErrorMessage(),
            "Unable to extract image 0 from 1 statusMessage = -3 imageRef: 0");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], ImageIO::LastErrorMessage());
}

TEST(ImageIO, FilesThatDoNotOpen) {
  EXPECT_EQ(ImageIO::OpenAsImageFile(FolderItemRef(), 0), nullptr);
  EXPECT_EQ(ImageIO::OpenAsImageFile(item(TempPath("missing.jpg")), 0), nullptr);
  EXPECT_EQ(ImageIO::OpenAsImageFile(item(std::filesystem::path(TempPath("x")).parent_path()), 0),
            nullptr);
  const std::string text = TempPath("notes.jpg");
  WriteBytes(text, "just some text");
  // The reader takes any readable file; one it does not know holds no image.
  ImageFileRef unknown = ImageIO::OpenAsImageFile(item(text), 0);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->Count(), -1);
  EXPECT_EQ(unknown->FileType, "");
  EXPECT_EQ(unknown->ThumbNail, nullptr);
  EXPECT_EQ(ImageIO::LastErrorMessage(), "");
  EXPECT_EQ(ImageIO::processImagesRef(nullptr, 0), nullptr);
  EXPECT_EQ(ImageIO::LastErrorMessage(),
            "Unable to extract any images because the ImageRef is NIL");
}

TEST(ImageIO, LinksAreFollowedAndDeadOnesReported) {
  const std::string link = TempPath("link.jpg");
  std::filesystem::remove(link);
  std::filesystem::create_symlink(turnedJpeg(), link);
  ImageFileRef f = ImageIO::OpenAsImageFile(item(link), 1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Folderitem->NativePath(), std::filesystem::canonical(turnedJpeg()).string());

  const std::string dead = TempPath("dead.jpg");
  std::filesystem::remove(dead);
  std::filesystem::create_symlink(TempPath("gone.jpg"), dead);
  EXPECT_EQ(ImageIO::OpenAsImageFile(item(dead), 0), nullptr);
  EXPECT_EQ(ImageIO::LastErrorMessage(), "Dead Alias/Link: " + dead);
}

TEST(ImageIO, EncapsulatedPostScriptThroughGhostscript) {
  if (QStandardPaths::findExecutable("gs").isEmpty())
    GTEST_SKIP() << "Ghostscript is not installed";
  const std::string path = TempPath("box.eps");
  WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
                   "1 0 0 setrgbcolor 0 0 20 10 rectfill showpage\n%%EOF\n");
  ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->FileType, "com.adobe.encapsulated-postscript");
  ASSERT_EQ(f->Count(), 0);
  EXPECT_EQ(f->FirstImage()->Width(), 20);
  EXPECT_EQ(f->FirstImage()->Height(), 10);
  EXPECT_TRUE(Near(ColourAt(*f->FirstImage()->Picture(), 5, 5), 0xFF0000, 8));
  // PostScript that fails gives no picture and no crash.
  const std::string bad = TempPath("bad.eps");
  WriteBytes(bad, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\nnosuchoperator\n");
  ImageFileRef failed = ImageIO::OpenAsImageFile(item(bad), 0);
  EXPECT_TRUE(!failed || failed->Count() == -1);
}

namespace {

// A netpbm PAM picture, which has nothing of a MacPaint file but its size.
std::string pam() {
  std::string bytes = "P7\nWIDTH 24\nHEIGHT 24\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
  for (int i = 0; i < 24 * 24 * 3; ++i)
    bytes.push_back(char(i * 37 % 256));
  return bytes;
}

} // namespace

TEST(ImageIO, EveryTypeOfTheReadableListsOpensOrFailsWithItsMessage) {
  const std::string pictPath = TempPath("picture.pict"), pdfPath = TempPath("pages.pdf");
  ASSERT_TRUE(Write(pictPath, "com.apple.pict", {Quadrants(40, 30)}));
  ASSERT_TRUE(Write(pdfPath, "com.adobe.pdf", {Quadrants(40, 30), Quadrants(20, 10)}));
  std::ifstream pict(pictPath, std::ios::binary), pdf(pdfPath, std::ios::binary);
  const std::string pictBytes{std::istreambuf_iterator<char>(pict), {}};
  const std::string pdfBytes{std::istreambuf_iterator<char>(pdf), {}};
  // A PICT header and frame whose only opcode is the end.
  std::string emptyPict(512, '\0');
  emptyPict += std::string("\0\0\0\0\0\0\0\x1E\0\x28\0\x11\x02\xFF\x0C\0", 16) +
               std::string(24, '\0') + std::string("\0\xFF", 2);
  const struct {
    const char* name;
    std::string bytes;
    const char* type;
    int count, width, height;
    uint32_t topRight; // colour of the first image's top-right quadrant
    const char* message;
  } cases[] = {
      {"picture.pict", pictBytes, "com.apple.pict", 0, 40, 30, 0x00FF00, ""},
      {"picture.pct", pictBytes, "com.apple.pict", 0, 40, 30, 0x00FF00, ""},
      {"pages.pdf", pdfBytes, "com.adobe.pdf", 1, 40, 30, 0x00FF00, ""},
      // Its 256-pixel entry holds a picture of 8 by 8: the largest is the 48-pixel one.
      {"sample.icns", IconBytes::Fixture("sample.icns"), "com.apple.icns", 4, 48, 48, 0x00FF00, ""},
      {"sample.ico", IconBytes::Fixture("sample.ico"), "com.microsoft.ico", 4, 256, 256, 0x00FF00,
       ""},
      {"empty.pict", emptyPict, "com.apple.pict", -1, 0, 0, 0,
       "Unable to extract image 0 from 1 statusMessage = -4 imageRef: 0"},
      {"broken.pdf", "%PDF-1.4\nnot a document at all\n", "com.adobe.pdf", -1, 0, 0, 0,
       "Unable to extract image 0 from 1 statusMessage = -4 imageRef: 0"},
      {"portrait.mac", pam(), "", -1, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath(c.name);
    WriteBytes(path, c.bytes);
    ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FileType, c.type);
    EXPECT_EQ(f->Count(), c.count);
    EXPECT_EQ(ImageIO::LastErrorMessage(), c.message);
    if (c.count < 0)
      continue;
    ASSERT_TRUE(f->ThumbNail);
    EXPECT_LE(std::max(f->ThumbNail->Width(), f->ThumbNail->Height()), 256);
    PictureRef first = f->FirstImage()->Picture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), c.width);
    EXPECT_EQ(first->Height(), c.height);
    EXPECT_TRUE(Near(ColourAt(*first, c.width * 3 / 4, c.height / 4), c.topRight, 8))
        << std::hex << ColourAt(*first, c.width * 3 / 4, c.height / 4);
    ImageFileRef one = ImageIO::OpenAsImageFile(item(path), 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Count(), 0);
  }
  // The icons keep their transparency: the top-left quadrant is clear.
  ImageFileRef icons = ImageIO::OpenAsImageFile(item(TempPath("sample.icns")), 0);
  EXPECT_EQ(MaskAt(*icons->FirstImage()->Picture(), 1, 1), 255);
}

TEST(ImageIO, GhostscriptKeepsOutOfTheTemporaryFolders) {
  if (QStandardPaths::findExecutable("gs").isEmpty())
    GTEST_SKIP() << "Ghostscript is not installed";
  // The temporary folder Ghostscript would otherwise be given, and the program's own.
  const std::string shared = TempPath("shared-temporary");
  std::filesystem::create_directories(shared);
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", shared.c_str(), 1);
  const std::string own = SpecialFolder::Temporary()->NativePath();
  std::vector<std::string> ownBefore;
  for (const auto& e : std::filesystem::directory_iterator(own))
    ownBefore.push_back(e.path().string());
  WriteBytes(shared + "/victim", "keep me");
  WriteBytes(own + "/victim", "keep me too");
  const std::string path = TempPath("hostile.eps");
  WriteBytes(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n"
                   "{(" +
                       shared +
                       "/victim) deletefile} stopped pop\n"
                       "{(" +
                       own +
                       "/victim) deletefile} stopped pop\n"
                       "{(" +
                       shared +
                       "/written) (w) file (x) writestring} stopped pop\n"
                       "1 0 0 setrgbcolor 0 0 20 10 rectfill showpage\n%%EOF\n");
  ImageFileRef f = ImageIO::OpenAsImageFile(item(path), 0);
  if (before)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->Count(), 0) << "the picture is still drawn";
  EXPECT_TRUE(std::filesystem::exists(shared + "/victim"));
  EXPECT_TRUE(std::filesystem::exists(own + "/victim"));
  EXPECT_FALSE(std::filesystem::exists(shared + "/written"));
  std::filesystem::remove(own + "/victim");
  std::vector<std::string> ownAfter;
  for (const auto& e : std::filesystem::directory_iterator(own))
    ownAfter.push_back(e.path().string());
  EXPECT_EQ(ownAfter.size(), ownBefore.size()) << "Ghostscript's own folder is gone";
}

TEST(ImageIO, CanOpenComparesWholeExtensions) {
  struct Case {
    const char* name;
    bool can;
  } cases[] = {{"photo.JPG", true}, {"scan.tiff", true},   {"notes.txt", false},
               {"README", false},   {"backup.tar", false}, {"a.targa", true},
               {"x.e", false},      {"pic.jp", false},     {"raw.NEF", true}};
  for (const Case& c : cases) {
    const std::string path = TempPath(c.name);
    WriteBytes(path, "x");
    EXPECT_EQ(ImageIO::CanOpen(item(path)), c.can) << c.name;
  }
  EXPECT_FALSE(ImageIO::CanOpen(item(TempPath("absent.jpg"))));
  EXPECT_FALSE(ImageIO::CanOpen(nullptr));
}

TEST(ImageIO, MatchAndFirstExtension) {
  FileTypeRef jpeg = ImagesWritableMac::Jpeg();
  struct Case {
    FileTypeRef type;
    const char* name;
    bool matches;
  } cases[] = {{jpeg, "a.jpg", true},
               {jpeg, "a.jpeg", true},
               {jpeg, "IMG.JPG", true},
               {jpeg, "photo.e", false},
               {jpeg, "a.jp", false},
               {ImagesWritableMac::JPEG2000(), "a.bmp", false},
               {ImagesWritableMac::TIFF(), "scan.TIFF", true}};
  for (const Case& c : cases)
    EXPECT_EQ(ImageIO::Match(c.type, item(TempPath(c.name))), c.matches) << c.name;
  EXPECT_EQ(ImageIO::FirstExtension(jpeg), "jpg");
  EXPECT_EQ(ImageIO::FirstExtension(ImagesWritableMac::TIFF()), "tif");
  FileTypeRef dotted = FileType::Create();
  dotted->Extensions = " .jpg";
  EXPECT_EQ(ImageIO::FirstExtension(dotted), "jpg");
}

TEST(ImageIO, KeyTextsAndColourSpaces) {
  EXPECT_EQ(ImageIO::kCGImagePropertyOrientation(), "Orientation");
  EXPECT_EQ(ImageIO::kCGImagePropertyDPIWidth(), "DPIWidth");
  EXPECT_EQ(ImageIO::kCGImagePropertyDPIHeight(), "DPIHeight");
  EXPECT_EQ(ImageIO::kCGImagePropertyColorModel(), "ColorModel");
  EXPECT_EQ(ImageIO::kCGImagePropertyProfileName(), "ProfileName");
  EXPECT_EQ(ImageIO::kCGImagePropertyTIFFDictionary(), "{TIFF}");
  EXPECT_EQ(ImageIO::kCGImageDestinationLossyCompressionQuality(),
            "kCGImageDestinationLossyCompressionQuality");
  ASSERT_TRUE(ImageIO::ColorSpaceGenericGray());
  EXPECT_EQ(ImageIO::ColorSpaceGenericGray(), ImageIO::ColorSpaceGenericGray());
  EXPECT_EQ(CGColorSpaceGetModel(ImageIO::ColorSpaceGenericGray()), kCGColorSpaceModelMonochrome);
  ASSERT_TRUE(ImageIO::ColorSpaceGenericCMYK());
  EXPECT_EQ(CGColorSpaceGetModel(ImageIO::ColorSpaceGenericCMYK()), kCGColorSpaceModelCMYK);
}

TEST(ImageIO, IconsBecomeSquarePicturesWithAlpha) {
  IconRef icon = nullptr;
  ASSERT_EQ(GetIconRef(kOnSystemDisk, kSystemIconsCreator, 0x666F6C64 /* fold */, &icon), 0);
  ExtendedPictureRef p = ImageIO::iconRefToCGImage(icon, 512);
  ReleaseIconRef(icon);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Width(), 512);
  EXPECT_EQ(p->Height(), 512);
  EXPECT_TRUE(p->hasAlpha());
  EXPECT_EQ(ImageIO::iconRefToCGImage(nullptr, 512), nullptr);
}
