// The editor's picture of a 12 MP file with alpha, read in this process: an
// 8-bit picture is made in its decoded rows, so that it costs the process
// its decoded size (and its mask's, where one is asked for), a deeper one
// no more than its decode beside the picture made from it; its pixels are
// the decode's over black as the whole of it converted gives them, the
// mask its transparency.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <malloc.h>

#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/PixelMemory.h"
#include "platform/imageio/ImageReader.h"
#include "tests/support/AlphaPictures.h"
#include "tests/support/PeakMemory.h"

namespace {

constexpr int kPictureWidth = 4000, kPictureHeight = 3000;
constexpr uint64_t kMegabyte = uint64_t(1) << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kQuarantineBytes = uint64_t(256) << 20;
#else
constexpr uint64_t kQuarantineBytes = 0;
#endif

// The picture as the decode converted whole makes it: premultiplied and
// opaque, and the mask its transparency.
void ExpectDecodedOverBlack(const std::string& path, Picture& picture, bool withMask) {
  const PixelBuffer decoded = ImageReader::Open(EncodedSource::FromFile(path))->decode(0);
  const QImage premultiplied = decoded.view().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(picture.HasMask(), withMask);
  for (int y = 0; y < kPictureHeight; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
    const Pixel32* out = picture.constScanLine(y);
    const Pixel32* mask = withMask ? picture.Mask(false)->constScanLine(y) : nullptr;
    for (int x = 0; x < kPictureWidth; ++x) {
      ASSERT_EQ(out[x], in[x] | 0xFF000000u) << x << ", " << y;
      if (mask) {
        ASSERT_EQ(maskValue(mask[x]), 255 - qAlpha(in[x])) << x << ", " << y;
      }
    }
  }
}

TEST(OpenPictureUsingNSImage, APictureWithAlphaIsMadeInItsDecodedRows) {
  for (const char* name : {"rgba8.png", "premultiplied8.tif", "jpeg8.tif", "rgba16.png"}) {
    const AlphaPictures::Kind& kind = AlphaPictures::Named(name);
    const std::string small = AlphaPictures::Small(kind);
    const std::string path = AlphaPictures::Made(kind, kPictureWidth, kPictureHeight);
    ASSERT_FALSE(small.empty() || path.empty()) << "ImageMagick could not write " << name;
    // What reads the kind is loaded first.
    ASSERT_TRUE(CoreFoundation::OpenPictureUsingNSImage(FolderItem::FromPath(small), true));
    const uint64_t decoded = uint64_t(kPictureWidth) * kPictureHeight * kind.decodedBytes;
    const uint64_t picture = uint64_t(kPictureWidth) * kPictureHeight * 4;
    for (const bool withMask : {false, true}) {
      SCOPED_TRACE(std::string(name) + (withMask ? " with its mask" : ""));
      PictureRef opened;
      uint64_t rise = 0;
      {
        // What the last pictures left is given back, so that it serves no
        // part of this one.
        PixelMemory::ReleaseKept();
        ::malloc_trim(0);
        const PeakMemory peak;
        opened = CoreFoundation::OpenPictureUsingNSImage(FolderItem::FromPath(path), !withMask);
        rise = peak.ResidentRise();
      }
      ASSERT_TRUE(opened);
      // A deeper decode is made into a new picture beside it.
      const uint64_t bound = decoded + (kind.decodedBytes > 4 ? picture : 0) +
                             (withMask ? picture : 0) + decoded / 4 + kQuarantineBytes;
      std::printf("%s%s: the process rose %llu MB for a decode of %llu MB\n", name,
                  withMask ? " with its mask" : "", (unsigned long long)(rise / kMegabyte),
                  (unsigned long long)(decoded / kMegabyte));
      EXPECT_LE(rise, bound);
      ExpectDecodedOverBlack(path, *opened, withMask);
    }
  }
}

} // namespace
