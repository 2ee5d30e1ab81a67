// A thumbnail helper's own peak, as /proc has it: files of a few bytes that
// state huge pictures cost it nothing they state, and 24 MP photos no more
// than the thumbnail asks, decoded at a reduced size where the file allows
// (JPEG's scaled decoding, a TIFF's reduced-resolution pages).
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/OtherTools.h"
#include "thumbnails/ThumbnailHelper.h"

namespace {

using namespace std::chrono_literals;
using Outcome = ThumbnailHelper::Outcome;
constexpr uint64_t kMB = uint64_t(1) << 20;

// A "kB" line of the process's status in bytes; 0 when it cannot be read.
uint64_t StatusOf(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0)
      return std::stoull(line.substr(key.size())) * 1024;
  return 0;
}

// The process's resident high-water mark in bytes.
uint64_t PeakOf(pid_t pid) {
  return StatusOf(pid, "VmHWM:");
}

// Brings the process's high-water mark down to its size now, which it answers.
uint64_t ResetPeak(pid_t pid) {
  std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "5";
  return StatusOf(pid, "VmRSS:");
}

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
               {"huge.jpg", Outcome::kMade}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ThumbnailHelper::Reply reply =
        helper.Make(OtherTools::OddImage(c.name), 256, 30s, stop, ThumbnailHelper::kPacked);
    EXPECT_EQ(reply.outcome, c.outcome) << reply.failure;
    ASSERT_TRUE(helper.Running());
    EXPECT_LT(PeakOf(helper.Pid()), 300 * kMB);
  }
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
