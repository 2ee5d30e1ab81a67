#include "graphics/CGImageDestination.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CoreFoundation.h"
#include "graphics/CGImageSource.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"

namespace {

// A 40 by 30 picture of four coloured quarters.
CGImagePtr quarters() {
  auto p = Picture::Create(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      p->scanLine(y)[x] =
          x < 20 ? (y < 15 ? 0xFFFF0000u : 0xFF00FF00u) : (y < 15 ? 0xFF0000FFu : 0xFFFFFFFFu);
  return CGImage::CreateWithRBPictureIgnoreMask(p);
}

void setNumber(CFDictionary& d, const char* key, int32_t v) {
  CFNumber n{Variant(v)};
  d.SetValue(CoreFoundation::k(key), n.Handle());
}

// DPI 300, orientation 3, and the artist, copyright and software texts.
CGImagePtr withMetadata() {
  CGImagePtr image = quarters();
  auto p = std::make_shared<CGImageProperties>();
  setNumber(*p, "kCGImagePropertyDPIWidth", 300);
  setNumber(*p, "kCGImagePropertyDPIHeight", 300);
  p->Orientation(3);
  CGIPTiffPtr tiff = p->Tiff(true);
  for (auto [key, text] : {std::pair{"kCGImagePropertyTIFFArtist", "Ann Artist"},
                           {"kCGImagePropertyTIFFCopyright", "(c) Ann"},
                           {"kCGImagePropertyTIFFSoftware", "Plumora Duvida"}}) {
    CFString s(text);
    tiff->SetValue(CoreFoundation::k(key), s.Handle());
  }
  image->Properties = p;
  return image;
}

std::string tiffText(const CGImagePropertiesPtr& p, const char* key) {
  CGIPTiffPtr tiff = p->Tiff(false);
  CFTypeRef v = tiff ? tiff->GetValue(CoreFoundation::k(key)) : nullptr;
  return v ? CFString::ConvertToString(v, true) : std::string();
}

int32_t number(const CGImagePropertiesPtr& p, const char* key) {
  CFTypeRef v = p->GetValue(CoreFoundation::k(key));
  return v ? CFNumber::ConvertToInteger(v, true) : 0;
}

struct Writable {
  const char* type;
  const char* extension;
  bool readable, dpi, orientation, artist, texts;
};

// What each type keeps of the metadata, as the system writer stores it.
const Writable kWritable[] = {
    {"public.jpeg", "jpg", true, true, true, true, true},
    {"public.png", "png", true, true, true, true, true},
    {"public.tiff", "tif", true, true, true, true, true},
    {"public.jpeg-2000", "jp2", true, true, true, true, true},
    {"com.adobe.photoshop-image", "psd", true, true, true, true, true},
    {"com.ilm.openexr-image", "exr", true, true, true, true, true},
    {"com.microsoft.bmp", "bmp", true, true, false, false, false},
    {"com.truevision.tga-image", "tga", true, false, false, true, false},
    {"com.sgi.sgi-image", "sgi", true, false, false, false, false},
    {"com.compuserve.gif", "gif", true, false, false, false, false},
    {"com.adobe.pdf", "pdf", false, false, false, false, false},
    {"com.apple.pict", "pict", false, false, false, false, false},
};

TEST(CGImageDestinationWrapper, EveryWritableTypeWritesAndReadsBack) {
  QTemporaryDir dir;
  for (const Writable& w : kWritable) {
    SCOPED_TRACE(w.type);
    CGImagePtr image = withMetadata();
    CGImageDestination writer;
    writer.Add(image);
    auto file = std::make_shared<FolderItem>(dir.path().toStdString() + "/out." + w.extension);
    ASSERT_TRUE(writer.Save(file, w.type, 0.9f)) << writer.Error;
    EXPECT_EQ(writer.Error, "None");
    ASSERT_GT(file->Length(), 0u);
    EXPECT_EQ(image->Orientation(), 3); // the image's own dictionary is left alone
    EXPECT_EQ(image->Properties->GetValue(CoreFoundation::k("kCGImagePropertyHasAlpha")), nullptr);
    if (!w.readable)
      continue;
    CGImageSourcePtr source = CGImageSource::CreateWithFile(file);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Format()->StringValue(), w.type);
    CGImagePtr back = source->Image(0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 40);
    EXPECT_EQ(back->Height(), 30);
    if (w.dpi) {
      EXPECT_EQ(number(back->Properties, "kCGImagePropertyDPIWidth"), 300);
    }
    if (w.orientation) {
      EXPECT_EQ(back->Orientation(), 3);
    }
    if (w.artist) {
      EXPECT_EQ(tiffText(back->Properties, "kCGImagePropertyTIFFArtist"), "Ann Artist");
    }
    if (w.texts) {
      EXPECT_EQ(tiffText(back->Properties, "kCGImagePropertyTIFFCopyright"), "(c) Ann");
      EXPECT_EQ(tiffText(back->Properties, "kCGImagePropertyTIFFSoftware"), "Plumora Duvida");
    }
  }
}

TEST(CGImageDestinationWrapper, BytesInMemory) {
  CGImageDestination writer;
  writer.Add(quarters());
  CFDataPtr jpeg = writer.GetCFData("public.jpeg", 0.5f);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->StringValue().substr(0, 3), "\xFF\xD8\xFF");
  CFDataPtr again = writer.GetCFData("public.jpeg", 1.0f);
  EXPECT_GT(again->Length(), jpeg->Length());
  EXPECT_EQ(writer.GetCFData("public.nothing", 1.0f), nullptr);
  EXPECT_EQ(writer.Error, "Location to save to is invalid");
}

TEST(CGImageDestinationWrapper, FailuresAndTheirTexts) {
  QTemporaryDir dir;
  auto file = std::make_shared<FolderItem>(dir.path().toStdString() + "/x.jpg");
  CGImageDestination empty;
  EXPECT_FALSE(empty.Save(file, "public.jpeg", 1));
  EXPECT_EQ(empty.Error, "No valid images to save");
  EXPECT_EQ(empty.GetCFData("public.jpeg", 1), nullptr);

  CGImageDestination nils;
  EXPECT_THROW(nils.Add(nullptr), NilObjectException);
  EXPECT_TRUE(nils.Images.empty());
  EXPECT_FALSE(file->Exists());

  CGImageDestination bad;
  bad.Add(quarters());
  EXPECT_FALSE(bad.Save(file, "public.nothing", 1));
  EXPECT_EQ(bad.Error, "Location to save to is invalid");
  EXPECT_FALSE(bad.Save(nullptr, "public.jpeg", 1));
  EXPECT_EQ(bad.Error, "Unable to get the path to the file");
}

TEST(CGImageDestinationWrapper, SeveralImagesIntoATypeOfOneFail) {
  QTemporaryDir dir;
  auto file = std::make_shared<FolderItem>(dir.path().toStdString() + "/two.jpg");
  CGImageDestination writer;
  writer.Add(quarters());
  writer.Add(quarters());
  EXPECT_FALSE(writer.Save(file, "public.jpeg", 1));
  EXPECT_EQ(writer.Error, "This file type can hold only one image");
  EXPECT_FALSE(file->Exists());
  auto tiff = std::make_shared<FolderItem>(dir.path().toStdString() + "/two.tif");
  ASSERT_TRUE(writer.Save(tiff, "public.tiff", 1));
  EXPECT_EQ(CGImageSource::CreateWithFile(tiff)->Count(), 2);
  // Saving again writes the same images again.
  auto other = std::make_shared<FolderItem>(dir.path().toStdString() + "/again.tif");
  ASSERT_TRUE(writer.Save(other, "public.tiff", 1));
  EXPECT_EQ(CGImageSource::CreateWithFile(other)->Count(), 2);
}

TEST(CGImageDestinationWrapper, AlphaFlagFollowsTheImage) {
  auto p = Picture::Create(4, 4);
  p->Mask()->scanLine(0)[0] = 0xFFFFFFFFu;
  CGImagePtr masked = CGImage::CreateWithRBPicture(p, 0);
  ASSERT_TRUE(masked && masked->HasMask());
  CGImageDestination writer;
  writer.Add(masked);
  CFDataPtr png = writer.GetCFData("public.png", 1);
  ASSERT_TRUE(png);
  CGImagePtr back = CGImageSource::CreateWithCFData(png)->Image(0);
  EXPECT_TRUE(back->HasMask());
}

} // namespace
