#include "graphics/CGImageSource.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageDestination.h"
#include "graphics/FileTypeSet.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"

namespace {

FolderItemRef camera() {
  const char* dir = std::getenv("PD_TEST_FIXTURES");
  std::filesystem::path root = dir ? dir : PD_SOURCE_FIXTURES;
  return std::make_shared<FolderItem>(root / "imageio" / "camera.jpg");
}

std::string readAll(const FolderItemRef& item) {
  std::ifstream in(item->path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CGImageSourceWrapper, ImagesComeWithTheirProperties) {
  CGImageSourcePtr source = CGImageSource::CreateWithFile(camera());
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Count(), 1);
  EXPECT_EQ(source->Format()->StringValue(), "public.jpeg");
  source->LastError = 5;
  CGImagePtr image = source->Image(0);
  ASSERT_TRUE(image);
  EXPECT_EQ(source->LastError, 0);
  ASSERT_TRUE(image->Properties);
  EXPECT_EQ(image->Orientation(), 6);
  EXPECT_TRUE(image->Properties->GetValue(CoreFoundation::k("kCGImagePropertyExifDictionary")));
  source->LastError = 5;
  EXPECT_EQ(source->Image(1), nullptr);
  EXPECT_EQ(source->LastError, 0);
  ASSERT_TRUE(source->Properties());
}

TEST(CGImageSourceWrapper, ImagePropertiesOnlyForImagesThatExist) {
  CGImageSourcePtr source = CGImageSource::CreateWithFile(camera());
  source->LastError = 7;
  EXPECT_EQ(source->ImageProperties(-1), nullptr);
  EXPECT_EQ(source->ImageProperties(1), nullptr);
  EXPECT_EQ(source->LastError, 7);
  auto p = source->ImageProperties(0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Orientation(), 6);
  EXPECT_EQ(source->LastError, 0);
}

TEST(CGImageSourceWrapper, ThumbnailsAreUprightAndBounded) {
  CGImageSourcePtr source = CGImageSource::CreateWithFile(camera());
  CGImagePtr full = source->Image(0);
  for (bool always : {false, true}) {
    for (int bound : {256, 64}) {
      CGImagePtr thumb = source->Thumbnail(0, bound, always);
      ASSERT_TRUE(thumb);
      EXPECT_EQ(thumb->Properties, nullptr);
      EXPECT_LE(std::max(thumb->Width(), thumb->Height()), bound);
      // Orientation 6 turns a landscape picture to portrait.
      EXPECT_EQ(thumb->Width() < thumb->Height(), full->Width() > full->Height());
    }
  }
  EXPECT_EQ(source->Thumbnail(3, 64, false), nullptr);
}

TEST(CGImageSourceWrapper, FilesThatAreNoImagesToRead) {
  QTemporaryDir dir;
  auto folder = std::make_shared<FolderItem>(dir.path().toStdString());
  EXPECT_EQ(CGImageSource::CreateWithFile(folder), nullptr);
  EXPECT_EQ(CGImageSource::CreateWithFile(folder->Child("missing.jpg")), nullptr);
  EXPECT_EQ(CGImageSource::CreateWithFile(nullptr), nullptr);
  auto text = folder->Child("note.txt");
  std::ofstream(text->path()) << "no image";
  CGImageSourcePtr source = CGImageSource::CreateWithFile(text);
  if (source) {
    EXPECT_EQ(source->Count(), 0);
    EXPECT_EQ(source->Image(0), nullptr);
    EXPECT_EQ(source->Thumbnail(0, 64, false), nullptr);
  }
  EXPECT_THROW(CGImageSource::CreateWithCFData(nullptr), NilObjectException);
  EXPECT_EQ(CGImageSource::CreateWithURL(nullptr), nullptr);
}

TEST(CGImageSourceWrapper, AliasesLeadToTheirTarget) {
  QTemporaryDir dir;
  const std::filesystem::path link = dir.path().toStdString() + "/link.jpg";
  std::filesystem::create_symlink(camera()->path(), link);
  CGImageSourcePtr source = CGImageSource::CreateWithFile(std::make_shared<FolderItem>(link));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Count(), 1);
  const std::filesystem::path dead = dir.path().toStdString() + "/dead.jpg";
  std::filesystem::create_symlink(dir.path().toStdString() + "/gone.jpg", dead);
  EXPECT_EQ(CGImageSource::CreateWithFile(std::make_shared<FolderItem>(dead)), nullptr);
}

TEST(CGImageSourceWrapper, BytesInMemoryReadAsTheFile) {
  auto bytes = std::make_shared<CFData>(readAll(camera()));
  CGImageSourcePtr fromData = CGImageSource::CreateWithCFData(bytes);
  CGImageSourcePtr fromFile = CGImageSource::CreateWithFile(camera());
  ASSERT_TRUE(fromData);
  EXPECT_EQ(fromData->Count(), fromFile->Count());
  CGImagePtr a = fromData->Image(0), b = fromFile->Image(0);
  EXPECT_EQ(a->Width(), b->Width());
  EXPECT_EQ(a->PictureValue()->image(), b->PictureValue()->image());
}

TEST(CGImageSourceWrapper, SupportedTypesAreOneSet) {
  FileTypeSetRef a = CGImageSource::SupportedTypes();
  EXPECT_EQ(a, CGImageSource::SupportedTypes());
  bool jpeg = false;
  for (const FileTypeRef& t : a->item) {
    EXPECT_EQ(t->MacCreator, "????");
    jpeg = jpeg || t->Extensions == "jpeg" || t->Extensions == "jpg";
  }
  EXPECT_TRUE(jpeg);
  FileTypeSetRef w = CGImageDestination::SupportedTypes();
  EXPECT_EQ(w, CGImageDestination::SupportedTypes());
  EXPECT_GE(static_cast<int>(w->item.size()), 12);
}

} // namespace
