#include <gtest/gtest.h>

#include "TestImages.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/imageio/CGImageSource.h"

using namespace TestImages;

namespace {

CFDataRef FixtureData() {
  const std::string bytes = ReadFile(FixturePath("camera.jpg"));
  return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), CFIndex(bytes.size()));
}

TEST(CGImageSource, ReadsTypeCountPropertiesAndAnImageOfBytes) {
  CFDataRef data = FixtureData();
  CGImageSourceRef s = CGImageSourceCreateWithData(data, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(CFGetTypeID(s), CGImageSourceGetTypeID());
  EXPECT_EQ(CFStringGetUTF8String(CGImageSourceGetType(s)), "public.jpeg");
  EXPECT_EQ(CGImageSourceGetCount(s), 1u);
  EXPECT_EQ(CGImageSourceGetStatusAtIndex(s, 0), kCGImageStatusComplete);

  CFDictionaryRef p = CGImageSourceCopyPropertiesAtIndex(s, 0, nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ(IntValue(p, "kCGImagePropertyPixelWidth"), 64);
  EXPECT_EQ(IntValue(p, "kCGImagePropertyOrientation"), 6);
  auto orientation =
      static_cast<CFNumberRef>(CFDictionaryGetValue(p, Key("kCGImagePropertyOrientation")));
  EXPECT_EQ(CFNumberGetType(orientation), kCFNumberSInt32Type);
  auto exif =
      static_cast<CFDictionaryRef>(CFDictionaryGetValue(p, Key("kCGImagePropertyExifDictionary")));
  ASSERT_TRUE(exif);
  auto exposure =
      static_cast<CFNumberRef>(CFDictionaryGetValue(exif, Key("kCGImagePropertyExifExposureTime")));
  ASSERT_TRUE(exposure);
  EXPECT_EQ(CFNumberGetType(exposure), kCFNumberFloat64Type);
  auto iso = static_cast<CFArrayRef>(
      CFDictionaryGetValue(exif, Key("kCGImagePropertyExifISOSpeedRatings")));
  ASSERT_TRUE(iso);
  EXPECT_EQ(CFArrayGetCount(iso), 1);
  auto tiff =
      static_cast<CFDictionaryRef>(CFDictionaryGetValue(p, Key("kCGImagePropertyTIFFDictionary")));
  ASSERT_TRUE(tiff);
  EXPECT_EQ(CFStringGetUTF8String(static_cast<CFStringRef>(
                CFDictionaryGetValue(tiff, Key("kCGImagePropertyTIFFMake")))),
            "Canon");
  EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(s, 1, nullptr), nullptr);
  CFRelease(p);

  CFDictionaryRef file = CGImageSourceCopyProperties(s, nullptr);
  EXPECT_EQ(IntValue(file, "kCGImagePropertyFileSize"), 3673);
  CFRelease(file);

  CGImageRef image = CGImageSourceCreateImageAtIndex(s, 0, nullptr);
  ASSERT_TRUE(image);
  EXPECT_EQ(CGImageGetWidth(image), 64u);
  EXPECT_EQ(CGImageGetHeight(image), 48u);
  EXPECT_EQ(CGImageGetBitsPerPixel(image), 32u);
  EXPECT_EQ(CGImageGetAlphaInfo(image), kCGImageAlphaNoneSkipFirst);
  CFRelease(s); // the image outlives its source
  CFRelease(data);
  const QImage q = CGImageGetQImage(image);
  EXPECT_TRUE(Near(q.pixel(5, 5) & 0xFFFFFF, 0xCC3333, 24)) << std::hex << q.pixel(5, 5);
  EXPECT_EQ(CGImageSourceCreateImageAtIndex(nullptr, 0, nullptr), nullptr);
  CGImageRelease(image);
}

TEST(CGImageSource, ThumbnailOptionsComeFromTheDictionary) {
  CFDataRef data = FixtureData();
  CGImageSourceRef s = CGImageSourceCreateWithData(data, nullptr);
  const int32_t size = 40;
  CFNumberRef max = CFNumberCreate(nullptr, kCFNumberSInt32Type, &size);
  const void* keys[] = {Key("kCGImageSourceCreateThumbnailWithTransform"),
                        Key("kCGImageSourceCreateThumbnailFromImageIfAbsent"),
                        Key("kCGImageSourceThumbnailMaxPixelSize"),
                        Key("kCGImageSourceShouldCache")};
  const void* values[] = {kCFBooleanTrue, kCFBooleanTrue, max, kCFBooleanFalse};
  CFDictionaryRef options = CFDictionaryCreate(
      nullptr, keys, values, 4, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CGImageRef t = CGImageSourceCreateThumbnailAtIndex(s, 0, options);
  ASSERT_TRUE(t);
  EXPECT_EQ(CGImageGetWidth(t), 30u); // turned upright by orientation 6
  EXPECT_EQ(CGImageGetHeight(t), 40u);
  CGImageRelease(t);
  EXPECT_EQ(CGImageSourceCreateThumbnailAtIndex(s, 3, options), nullptr);
  CFRelease(options);
  CFRelease(max);
  CFRelease(s);
  CFRelease(data);
}

TEST(CGImageSource, UnreadableBytesGiveASourceWithoutImages) {
  CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("plain text"), 10);
  CGImageSourceRef s = CGImageSourceCreateWithData(data, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(CGImageSourceGetType(s), nullptr);
  EXPECT_EQ(CGImageSourceGetCount(s), 0u);
  EXPECT_EQ(CGImageSourceGetStatus(s), kCGImageStatusUnknownType);
  EXPECT_EQ(CGImageSourceCreateImageAtIndex(s, 0, nullptr), nullptr);
  CFRelease(s);
  CFRelease(data);
  EXPECT_EQ(CGImageSourceCreateWithData(nullptr, nullptr), nullptr);
  EXPECT_EQ(CGImageSourceCreateWithPath("/no/such/file.jpg", nullptr), nullptr);
}

TEST(CGImageSource, TheHintNamesTheFormatOfBytesWithoutASignature) {
  const uint8_t tga[18 + 4] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 1, 2, 3, 255};
  CFDataRef data = CFDataCreate(nullptr, tga, sizeof tga);
  CFStringRef hint = CFStringCreateWithUTF8String("com.truevision.tga-image");
  const void* keys[] = {Key("kCGImageSourceTypeIdentifierHint")};
  const void* values[] = {hint};
  CFDictionaryRef options = CFDictionaryCreate(
      nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CGImageSourceRef with = CGImageSourceCreateWithData(data, options);
  CGImageSourceRef without = CGImageSourceCreateWithData(data, nullptr);
  EXPECT_EQ(CGImageSourceGetCount(with), 1u);
  EXPECT_EQ(CGImageSourceGetCount(without), 0u);
  for (CFTypeRef r :
       {CFTypeRef(with), CFTypeRef(without), CFTypeRef(options), CFTypeRef(hint), CFTypeRef(data)})
    CFRelease(r);
}

TEST(CGImageSource, TypeListsAreArraysOfIdentifiers) {
  CFArrayRef readable = CGImageSourceCopyTypeIdentifiers();
  bool jpeg = false, flashPix = false;
  for (CFIndex i = 0; i < CFArrayGetCount(readable); ++i) {
    const std::string t =
        CFStringGetUTF8String(static_cast<CFStringRef>(CFArrayGetValueAtIndex(readable, i)));
    jpeg = jpeg || t == "public.jpeg";
    flashPix = flashPix || t == "com.kodak.flashpix-image";
  }
  EXPECT_TRUE(jpeg);
  EXPECT_TRUE(flashPix);
  CFRelease(readable);
  EXPECT_TRUE(
      SystemLibraries::IsFunctionAvailable("CGImageSourceCreateThumbnailAtIndex", "Carbon"));
}

} // namespace
