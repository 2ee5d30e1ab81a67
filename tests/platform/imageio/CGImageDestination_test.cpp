#include <gtest/gtest.h>

#include "TestImages.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/imageio/CGImageDestination.h"

using namespace TestImages;

namespace {

CFStringRef Type(const char* uti) {
  return CFStringCreateWithUTF8String(uti);
}

CGImageRef Picture() {
  return CGImageCreateWithPixelBuffer(Quadrants(40, 30));
}

// {DPIWidth: 300, DPIHeight: 300, Orientation: 3, {TIFF}: {Artist: "Ann"}}
CFDictionaryRef SaveProperties() {
  const int32_t dpi = 300, orientation = 3;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberSInt32Type, &dpi);
  CFNumberRef o = CFNumberCreate(nullptr, kCFNumberSInt32Type, &orientation);
  CFStringRef artist = CFStringCreateWithUTF8String("Ann");
  const void* tk[] = {Key("kCGImagePropertyTIFFArtist")};
  const void* tv[] = {artist};
  CFDictionaryRef tiff = CFDictionaryCreate(nullptr, tk, tv, 1, &kCFTypeDictionaryKeyCallBacks,
                                            &kCFTypeDictionaryValueCallBacks);
  const void* keys[] = {Key("kCGImagePropertyDPIWidth"), Key("kCGImagePropertyDPIHeight"),
                        Key("kCGImagePropertyOrientation"), Key("kCGImagePropertyTIFFDictionary")};
  const void* values[] = {n, n, o, tiff};
  CFDictionaryRef d = CFDictionaryCreate(nullptr, keys, values, 4, &kCFTypeDictionaryKeyCallBacks,
                                         &kCFTypeDictionaryValueCallBacks);
  for (CFTypeRef r : {CFTypeRef(n), CFTypeRef(o), CFTypeRef(artist), CFTypeRef(tiff)})
    CFRelease(r);
  return d;
}

TEST(CGImageDestination, WritesBytesWithThePropertiesOfTheImage) {
  CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
  CFStringRef png = Type("public.png");
  CGImageDestinationRef d = CGImageDestinationCreateWithData(data, png, 1, nullptr);
  ASSERT_TRUE(d);
  CGImageRef image = Picture();
  CFDictionaryRef props = SaveProperties();
  CGImageDestinationAddImage(d, image, props);
  EXPECT_TRUE(CGImageDestinationFinalize(d));
  EXPECT_FALSE(CGImageDestinationFinalize(d)); // once only
  CGImageSourceRef s = CGImageSourceCreateWithData(data, nullptr);
  CFDictionaryRef back = CGImageSourceCopyPropertiesAtIndex(s, 0, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(IntValue(back, "kCGImagePropertyDPIWidth"), 300);
  EXPECT_EQ(IntValue(back, "kCGImagePropertyOrientation"), 3);
  auto tiff = static_cast<CFDictionaryRef>(
      CFDictionaryGetValue(back, Key("kCGImagePropertyTIFFDictionary")));
  ASSERT_TRUE(tiff);
  EXPECT_EQ(CFStringGetUTF8String(static_cast<CFStringRef>(
                CFDictionaryGetValue(tiff, Key("kCGImagePropertyTIFFArtist")))),
            "Ann");
  for (CFTypeRef r : {CFTypeRef(back), CFTypeRef(s), CFTypeRef(props), CFTypeRef(image),
                      CFTypeRef(d), CFTypeRef(png), CFTypeRef(data)})
    CFRelease(r);
}

TEST(CGImageDestination, AOneImageTypeRefusesADestinationForSeveral) {
  CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
  CFStringRef jpeg = Type("public.jpeg"), tiff = Type("public.tiff"), none = Type("public.nothing");
  EXPECT_EQ(CGImageDestinationCreateWithData(data, jpeg, 2, nullptr), nullptr);
  EXPECT_EQ(CGImageDestinationCreateWithData(data, none, 1, nullptr), nullptr);
  EXPECT_EQ(CGImageDestinationCreateWithData(data, jpeg, 0, nullptr), nullptr);
  CGImageDestinationRef multi = CGImageDestinationCreateWithData(data, tiff, 2, nullptr);
  ASSERT_TRUE(multi);
  CGImageRef image = Picture();
  CGImageDestinationAddImage(multi, image, nullptr);
  EXPECT_FALSE(CGImageDestinationFinalize(multi)); // one of two images
  EXPECT_EQ(CFDataGetLength(data), 0);
  for (CFTypeRef r : {CFTypeRef(image), CFTypeRef(multi), CFTypeRef(jpeg), CFTypeRef(tiff),
                      CFTypeRef(none), CFTypeRef(data)})
    CFRelease(r);
}

TEST(CGImageDestination, ANilImageIsRefusedAndNoFileIsMade) {
  const std::string path = TempPath("nil.jpg");
  CFStringRef jpeg = Type("public.jpeg");
  CGImageDestinationRef d = CGImageDestinationCreateWithPath(path, jpeg, 1, nullptr);
  CGImageDestinationAddImage(d, nullptr, nullptr);
  CGImageRef image = Picture();
  CGImageDestinationAddImage(d, image, nullptr);
  EXPECT_FALSE(CGImageDestinationFinalize(d));
  EXPECT_TRUE(ReadFile(path).empty());
  CFRelease(d);
  CGImageDestinationRef ok = CGImageDestinationCreateWithPath(path, jpeg, 1, nullptr);
  CGImageDestinationAddImage(ok, image, nullptr);
  EXPECT_TRUE(CGImageDestinationFinalize(ok));
  EXPECT_EQ(ReadFile(path).substr(0, 3), "\xFF\xD8\xFF");
  for (CFTypeRef r : {CFTypeRef(ok), CFTypeRef(image), CFTypeRef(jpeg)})
    CFRelease(r);
}

TEST(CGImageDestination, QualityComesFromTheProperties) {
  auto encode = [](float quality) {
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    CFStringRef jpeg = Type("public.jpeg");
    CGImageDestinationRef d = CGImageDestinationCreateWithData(data, jpeg, 1, nullptr);
    CFNumberRef q = CFNumberCreate(nullptr, kCFNumberFloat32Type, &quality);
    const void* keys[] = {Key("kCGImageDestinationLossyCompressionQuality")};
    const void* values[] = {q};
    CFDictionaryRef props = CFDictionaryCreate(
        nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        noise.setPixel(x, y, uint32_t(x * 7919u * (y + 3)) | 0xFF000000u);
    CGImageRef image = CGImageCreateWithQImage(noise);
    CGImageDestinationAddImage(d, image, props);
    EXPECT_TRUE(CGImageDestinationFinalize(d));
    const CFIndex n = CFDataGetLength(data);
    for (CFTypeRef r : {CFTypeRef(image), CFTypeRef(props), CFTypeRef(q), CFTypeRef(d),
                        CFTypeRef(jpeg), CFTypeRef(data)})
      CFRelease(r);
    return n;
  };
  EXPECT_LT(encode(0.2f), encode(1.0f));
}

// camera.jpg copied into a TIFF by AddImageFromSource with the given
// properties: the properties read back, for the caller to release.
CFDictionaryRef CameraCopiedToTiff(CFDictionaryRef given) {
  const std::string bytes = ReadFile(FixturePath("camera.jpg"));
  CFDataRef in =
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), CFIndex(bytes.size()));
  CGImageSourceRef s = CGImageSourceCreateWithData(in, nullptr);
  CFMutableDataRef out = CFDataCreateMutable(nullptr, 0);
  CFStringRef tiff = Type("public.tiff");
  CGImageDestinationRef d = CGImageDestinationCreateWithData(out, tiff, 1, nullptr);
  CGImageDestinationAddImageFromSource(d, s, 0, given);
  CFDictionaryRef p = nullptr;
  if (CGImageDestinationFinalize(d)) {
    CGImageSourceRef back = CGImageSourceCreateWithData(out, nullptr);
    p = CGImageSourceCopyPropertiesAtIndex(back, 0, nullptr);
    CFRelease(back);
  }
  for (CFTypeRef r : {CFTypeRef(d), CFTypeRef(tiff), CFTypeRef(out), CFTypeRef(s), CFTypeRef(in)})
    CFRelease(r);
  return p;
}

std::string TextIn(CFDictionaryRef p, const char* group, const char* key) {
  auto g = static_cast<CFDictionaryRef>(CFDictionaryGetValue(p, Key(group)));
  auto v = g ? static_cast<CFStringRef>(CFDictionaryGetValue(g, Key(key))) : nullptr;
  return v ? CFStringGetUTF8String(v) : "(none)";
}

TEST(CGImageDestination, AddImageFromSourceCarriesItsMetadata) {
  CFDictionaryRef p = CameraCopiedToTiff(nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ(IntValue(p, "kCGImagePropertyOrientation"), 6);
  EXPECT_EQ(TextIn(p, "kCGImagePropertyExifDictionary", "kCGImagePropertyExifDateTimeOriginal"),
            "2009:03:05 14:07:09");
  CFRelease(p);
}

// The properties given with the image win over the source's own; the groups
// they leave out stay.
TEST(CGImageDestination, AddImageFromSourceTakesTheGivenPropertiesOverTheSources) {
  CFDictionaryRef given = SaveProperties();
  CFDictionaryRef p = CameraCopiedToTiff(given);
  CFRelease(given);
  ASSERT_TRUE(p);
  EXPECT_EQ(IntValue(p, "kCGImagePropertyOrientation"), 3);
  EXPECT_EQ(IntValue(p, "kCGImagePropertyDPIWidth"), 300);
  EXPECT_EQ(TextIn(p, "kCGImagePropertyTIFFDictionary", "kCGImagePropertyTIFFArtist"), "Ann");
  EXPECT_EQ(TextIn(p, "kCGImagePropertyExifDictionary", "kCGImagePropertyExifDateTimeOriginal"),
            "2009:03:05 14:07:09");
  CFRelease(p);
}

} // namespace

namespace {

CFURLRef FileURL(const std::string& path) {
  CFStringRef p = CFStringCreateWithUTF8String(path);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, false);
  CFRelease(p);
  return url;
}

TEST(CGImageDestination, WritesAndReadsFilesByUrl) {
  const std::string path = TempPath("by url.png");
  CFURLRef url = FileURL(path);
  CFStringRef png = Type("public.png");
  CGImageDestinationRef d = CGImageDestinationCreateWithURL(url, png, 1, nullptr);
  ASSERT_TRUE(d);
  CGImageRef image = Picture();
  CGImageDestinationAddImage(d, image, nullptr);
  ASSERT_TRUE(CGImageDestinationFinalize(d));
  CGImageSourceRef s = CGImageSourceCreateWithURL(url, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(CFStringGetUTF8String(CGImageSourceGetType(s)), "public.png");
  CGImageRef back = CGImageSourceCreateImageAtIndex(s, 0, nullptr);
  EXPECT_EQ(CGImageGetWidth(back), 40u);
  EXPECT_EQ(CGImageSourceCreateWithURL(nullptr, nullptr), nullptr);
  for (CFTypeRef r : {CFTypeRef(back), CFTypeRef(s), CFTypeRef(image), CFTypeRef(d), CFTypeRef(png),
                      CFTypeRef(url)})
    CFRelease(r);
}

} // namespace
