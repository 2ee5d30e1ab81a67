// A thumbnail helper's own peak, as /proc has it: files of a few bytes that
// state huge pictures cost it nothing they state, thumbnails and pictures
// alike, 24 MP photos' thumbnails no more than the thumbnail asks, decoded
// at a reduced size where the file allows (JPEG's scaled decoding, a TIFF's
// reduced-resolution pages), and a 16-bit 24 MP picture no more than about
// twice its decoded size.
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/support/OtherTools.h"
#include "tests/support/PeakMemory.h"
#include "thumbnails/ThumbnailHelper.h"

namespace {

using namespace std::chrono_literals;
using Outcome = ThumbnailHelper::Outcome;
constexpr uint64_t kMB = uint64_t(1) << 20;

TEST(ThumbnailHelperMemory, TinyFilesStatingHugePicturesCostAHelperLittle) {
  ASSERT_FALSE(OtherTools::OddImages().empty()) << "scripts/make-odd-images failed";
  ThumbnailHelper helper;
  const std::atomic<bool> stop{false};
  // A JPEG's reduced decoding gives a thumbnail of what little there is.
  const struct {
    const char* name;
    Outcome outcome;
  } cases[] = {{"huge-tile.tif", Outcome::kNone},
               {"huge-jpeg.tif", Outcome::kNone},
               {"huge-deflate16.tif", Outcome::kNone},
               {"huge-fax.tif", Outcome::kNone},
               {"huge.jpg", Outcome::kMade},
               {"huge-raw16.psd", Outcome::kNone},
               {"huge-rle8.psd", Outcome::kNone},
               {"huge-png12000.ico", Outcome::kNone},
               {"huge-png22000.ico", Outcome::kNone},
               {"huge-png12000.icns", Outcome::kNone},
               {"huge.png", Outcome::kNone},
               {"huge.bmp", Outcome::kNone},
               {"huge-rle.tga", Outcome::kNone},
               {"huge.hdr", Outcome::kNone},
               {"huge-zip-layer8.psd", Outcome::kNone},
               {"huge-zip-layer16.psd", Outcome::kNone},
               {"huge-padded.hdr", Outcome::kNone},
               {"huge-zero-led.hdr", Outcome::kNone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ThumbnailHelper::Reply reply =
        helper.Make(OtherTools::OddImage(c.name), 256, 30s, stop, ThumbnailHelper::kPacked);
    EXPECT_EQ(reply.outcome, c.outcome) << reply.failure;
    ASSERT_TRUE(helper.Running());
    EXPECT_LT(PeakOf(helper.Pid()), 300 * kMB);
  }
}

// The same files' pictures, as the editor's open asks for them: refused from
// what the file holds before anything is allocated for the picture.
TEST(ThumbnailHelperMemory, TinyFilesStatingHugePicturesCostTheirPicturesHelperLittle) {
  ASSERT_FALSE(OtherTools::OddImages().empty()) << "scripts/make-odd-images failed";
  for (const char* name :
       {"huge-raw16.psd", "huge-rle8.psd", "huge-png12000.ico", "huge-png22000.ico",
        "huge-png12000.icns", "huge-deflate16.tif", "huge.png", "huge.bmp", "huge-rle.tga",
        "huge.hdr", "huge-zip-layer8.psd", "huge-zip-layer16.psd", "huge-padded.hdr",
        "huge-zero-led.hdr"}) {
    SCOPED_TRACE(name);
    // A fresh helper each, as the editor's open reads in.
    ThumbnailHelper helper;
    const int fd = ::open(OtherTools::OddImage(name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ThumbnailHelper::PictureRequest request;
    request.fd = fd;
    request.name = OtherTools::OddImage(name);
    request.memoryBytes = uint64_t(4) << 30;
    const ThumbnailHelper::Picture picture =
        helper.Read(request, 30s, ThumbnailHelper::Polling(nullptr));
    ::close(fd);
    EXPECT_EQ(picture.outcome, Outcome::kNone) << picture.failure;
    EXPECT_NE(picture.failure.find("data is damaged"), std::string::npos) << picture.failure;
    ASSERT_TRUE(helper.Running());
    EXPECT_LT(PeakOf(helper.Pid()), 100 * kMB);
  }
}

// The 16-bit 24 MP TIFF of scripts/make-odd-images (uncompressed, in
// ProPhoto): its picture, converted to the working space, costs the helper
// that decodes it about twice its decoded size at most: the file's bytes
// and a converted copy are not held beside it.
TEST(ThumbnailHelperMemory, ASixteenBitPictureCostsItsHelperAboutTwiceItsDecodedSize) {
  ASSERT_FALSE(OtherTools::OddImages().empty()) << "scripts/make-odd-images failed";
  ThumbnailHelper helper;
  const std::atomic<bool> stop{false};
  // A small file first, so that the helper has loaded what it reads TIFFs with.
  ASSERT_EQ(helper.Make(OtherTools::OddImage("plain8.tif"), 256, 60s, stop).outcome,
            Outcome::kMade);
  const uint64_t before = ResetPeak(helper.Pid());
  const std::string path = OtherTools::OddImage("photo16-prophoto.tif");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ThumbnailHelper::PictureRequest request;
  request.fd = fd;
  request.name = path;
  request.memoryBytes = uint64_t(4) << 30;
  const ThumbnailHelper::Picture picture =
      helper.Read(request, 60s, ThumbnailHelper::Polling(nullptr));
  ::close(fd);
  ASSERT_EQ(picture.outcome, Outcome::kMade) << picture.failure;
  EXPECT_EQ(picture.pixels.width(), 6000);
  EXPECT_EQ(picture.pixels.bitsPerComponent(), 16);
  const uint64_t decoded = uint64_t(picture.pixels.bytesPerRow()) * picture.pixels.height();
  const uint64_t rise = PeakOf(helper.Pid()) - std::min(before, PeakOf(helper.Pid()));
  std::printf("the helper's peak rose %llu MB for a picture of %llu MB\n",
              (unsigned long long)(rise / kMB), (unsigned long long)(decoded / kMB));
  EXPECT_LE(rise, decoded * 2);
}

// Less than half the whole picture's decoded bytes above the helper's own
// size, and under 200 MB in all.
TEST(ThumbnailHelperMemory, ThumbnailsOfTwentyFourMegapixelPhotosNeverHoldTheWholePicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string jpeg = dir.filePath("photo.jpg").toStdString();
  {
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
      for (int x = 0; x < photo.width(); ++x)
        row[x] = qRgb(x * 255 / 6000, y * 255 / 4000, (x ^ y) & 0xFF);
    }
    ASSERT_TRUE(photo.save(QString::fromStdString(jpeg), "JPEG", 90));
  }
  // The same photo as a TIFF pyramid: its thumbnail comes from a reduced
  // page. ImageMagick 6 marks its smaller pages as pages of a document;
  // other writers mark them reduced, as here.
  const std::string pyramid = dir.filePath("photo.tif").toStdString();
  ASSERT_TRUE(OtherTools::Run("convert", {jpeg, "-define", "tiff:tile-geometry=256x256",
                                          "-compress", "JPEG", "PTIF:" + pyramid}));
  for (int page = 1; page <= 6; ++page)
    ASSERT_TRUE(
        OtherTools::Run("tiffset", {"-d", std::to_string(page), "-s", "254", "1", pyramid}));
  ThumbnailHelper helper;
  const std::atomic<bool> stop{false};
  // Small files first, so that the helper has loaded what it reads them with.
  for (const char* small : {"photo.jpg", "plain8.tif"})
    ASSERT_EQ(helper.Make(OtherTools::OddImage(small), 256, 60s, stop).outcome, Outcome::kMade);
  for (const std::string& path : {jpeg, pyramid}) {
    SCOPED_TRACE(path);
    const uint64_t before = ResetPeak(helper.Pid());
    const ThumbnailHelper::Reply reply = helper.Make(path, 256, 60s, stop);
    ASSERT_EQ(reply.outcome, Outcome::kMade) << reply.failure;
    EXPECT_EQ(reply.image.width(), 256);
    EXPECT_LT(PeakOf(helper.Pid()) - std::min(before, PeakOf(helper.Pid())),
              uint64_t(6000) * 4000 * 4 / 2);
    EXPECT_LT(PeakOf(helper.Pid()), 200 * kMB);
  }
}

} // namespace
