// A helper's own peak for pictures with alpha, as /proc has it: a 12 MP
// picture of each kind the readers take costs the fresh helper that reads
// it (once it has loaded what it reads that kind with) no more than the
// copies of it that its road must hold, each its decoded size: the picture
// itself, decoded into the memory it is handed back in, and beside it only
// what a codec keeps of its own (a whole picture for TGA's and GIF's) or
// the file's own bytes, read whole as it is opened (a 16-bit Photoshop file
// keeps its picture twice, as a layer and flattened).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

#include "tests/support/AlphaPictures.h"
#include "tests/support/PeakMemory.h"
#include "thumbnails/ThumbnailHelper.h"

namespace {

using namespace std::chrono_literals;
constexpr uint64_t kMegabyte = uint64_t(1) << 20;
constexpr int kPictureWidth = 4000, kPictureHeight = 3000;

// A sanitized build keeps up to 256 MB of freed memory in quarantine, and
// shadows what the helper allocates.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kQuarantineBytes = uint64_t(256) << 20;
#else
constexpr uint64_t kQuarantineBytes = 0;
#endif

ThumbnailHelper::Picture ReadPicture(ThumbnailHelper& helper, const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ThumbnailHelper::PictureRequest request;
  request.fd = fd;
  request.name = path;
  request.memoryBytes = uint64_t(4) << 30;
  ThumbnailHelper::Picture picture = helper.Read(request, 120s, ThumbnailHelper::Polling(nullptr));
  if (fd >= 0)
    ::close(fd);
  return picture;
}

struct Case {
  const char* name;
  // The whole copies of the decoded picture its road holds at once.
  int copies;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ThumbnailHelperAlpha : public ::testing::TestWithParam<Case> {};

TEST_P(ThumbnailHelperAlpha, APictureWithAlphaCostsItsHelperNoMoreThanItsRoadHolds) {
  const AlphaPictures::Kind& kind = AlphaPictures::Named(GetParam().name);
  const std::string small = AlphaPictures::Small(kind);
  const std::string path = AlphaPictures::Made(kind, kPictureWidth, kPictureHeight);
  ASSERT_FALSE(small.empty() || path.empty()) << "ImageMagick could not write " << kind.name;
  // A fresh helper, as the editor's open reads in, that has loaded the codec.
  ThumbnailHelper helper;
  helper.yieldsToTheGui = false;
  ASSERT_EQ(ReadPicture(helper, small).outcome, ThumbnailHelper::Outcome::kMade);
  const uint64_t before = ResetPeak(helper.Pid());
  const ThumbnailHelper::Picture picture = ReadPicture(helper, path);
  ASSERT_EQ(picture.outcome, ThumbnailHelper::Outcome::kMade) << picture.failure;
  ASSERT_EQ(picture.pixels.width(), kPictureWidth);
  ASSERT_TRUE(picture.pixels.hasAlpha());
  const uint64_t peak = PeakOf(helper.Pid());
  const uint64_t rise = peak - std::min(before, peak);
  const uint64_t decoded = uint64_t(kPictureWidth) * kPictureHeight * kind.decodedBytes;
  EXPECT_EQ(uint64_t(picture.pixels.bytesPerPixel()), uint64_t(kind.decodedBytes));
  std::printf("%s: the helper's peak rose %llu MB for a picture of %llu MB (%.2f times)\n",
              kind.name, (unsigned long long)(rise / kMegabyte),
              (unsigned long long)(decoded / kMegabyte), double(rise) / double(decoded));
  EXPECT_LE(rise, decoded * GetParam().copies + decoded / 4 + kQuarantineBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThumbnailHelperAlpha,
    ::testing::Values(Case{"rgba8.png", 1}, Case{"rgba16.png", 1}, Case{"graya8.png", 1},
                      Case{"graya16.png", 1}, Case{"rgba8.tif", 1}, Case{"rgba16.tif", 1},
                      Case{"premultiplied8.tif", 1}, Case{"jpeg8.tif", 1}, Case{"rgba8.psd", 1},
                      Case{"rgba16.psd", 2}, Case{"rgba8.tga", 2}, Case{"rgba8.bmp", 1},
                      Case{"rgba8.sgi", 1}, Case{"rgba.exr", 1}, Case{"clear.gif", 2}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

} // namespace
