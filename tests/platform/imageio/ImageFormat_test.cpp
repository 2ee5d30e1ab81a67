/*
 * Checks that a file's leading bytes, helped by its name where they leave doubt, give the right
 * format, and that the lists of readable and writable types hold what they should. Signatures are
 * rows run through one parameterised test; a last test looks up each listed type's description in
 * the type table.
 */
#include <gtest/gtest.h>

#include "platform/imageio/ImageFormat.h"

namespace {

using Id = ImageFormat::Id;

struct Case {
  std::string bytes;
  const char* hint;
  Id id;
};

class Detect : public ::testing::TestWithParam<Case> {};

TEST_P(Detect, RecognisesTheSignature) {
  const Case& c = GetParam();
  std::string b = c.bytes;
  // Short rows are filled with zeros to 64 bytes, so that a bare signature looks like the start of
  // a longer file. "II*" relies on this: the fill supplies the fourth byte of TIFF's mark.
  b.resize(std::max<std::size_t>(b.size(), 64), '\0');
  EXPECT_EQ(ImageFormat::Detect(reinterpret_cast<const uint8_t*>(b.data()), b.size(), c.hint),
            c.id);
}

// Makes strings from byte values, since a row written as a plain literal would end at its first
// zero byte.
std::string S(std::initializer_list<int> bytes) {
  std::string s;
  for (int v : bytes)
    s.push_back(char(v));
  return s;
}

// Some rows differ only in the hint: "II*" is TIFF without a name and CameraRaw as photo.NEF, and
// the same 18 bytes are TGA as x.tga but Unknown without it.
INSTANTIATE_TEST_SUITE_P(
    Signatures, Detect,
    ::testing::Values(
        Case{S({0xFF, 0xD8, 0xFF, 0xE0}), "", Id::JPEG},
        Case{S({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), "", Id::PNG},
        Case{"GIF89a", "", Id::GIF}, Case{"II*", "", Id::TIFF},
        Case{"II*", "photo.NEF", Id::CameraRaw},
        Case{S({'I', 'I', '*', 0, 16, 0, 0, 0, 'C', 'R'}), "", Id::CameraRaw},
        Case{"8BPS", "", Id::PSD}, Case{"#?RADIANCE\n", "", Id::Radiance},
        Case{S({0x76, 0x2F, 0x31, 0x01}), "", Id::OpenEXR},
        Case{S({0x01, 0xDA, 0x01, 0x01}), "", Id::SGI},
        Case{S({0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A}), "", Id::JPEG2000},
        Case{S({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0}), "x.tga", Id::TGA},
        Case{S({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0}), "", Id::Unknown},
        Case{"hello", "", Id::Unknown}));

TEST(ImageFormat, ListsKeepFlashPixReadableAndPdfAndPictBothWays) {
  const auto readable = ImageFormat::ReadableTypes();
  const auto writable = ImageFormat::WritableTypes();
  auto has = [](const std::vector<std::string>& v, const char* t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  EXPECT_TRUE(has(readable, "com.kodak.flashpix-image"));
  EXPECT_TRUE(has(readable, "public.camera-raw-image"));
  EXPECT_TRUE(has(readable, "com.canon.cr2-raw-image"));
  EXPECT_TRUE(has(readable, "com.adobe.pdf"));
  EXPECT_TRUE(has(readable, "com.apple.pict"));
  for (const char* t :
       {"public.jpeg", "public.jpeg-2000", "public.png", "public.tiff", "com.compuserve.gif",
        "com.microsoft.bmp", "com.sgi.sgi-image", "com.truevision.tga-image",
        "com.ilm.openexr-image", "com.adobe.pdf", "com.adobe.photoshop-image", "com.apple.pict"})
    EXPECT_TRUE(has(writable, t)) << t;
  // With the twelve different names found above, this size means the list holds nothing else,
  // FlashPix included.
  EXPECT_EQ(writable.size(), 12u);
}

} // namespace

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/UniformTypes.h"

namespace {

TEST(ImageFormat, EveryTypeIsKnownToTheTypeTable) {
  auto types = ImageFormat::ReadableTypes();
  for (const std::string& t : ImageFormat::WritableTypes())
    types.push_back(t);
  for (const std::string& t : types) {
    CFStringRef uti = CFStringCreateWithUTF8String(t);
    CFStringRef description = UTTypeCopyDescription(uti);
    // Not an ASSERT, so that the string is still released and the remaining types are still looked
    // up. The description may be null, which CFRelease does not accept.
    EXPECT_TRUE(description) << t;
    if (description)
      CFRelease(description);
    CFRelease(uti);
  }
}

} // namespace
