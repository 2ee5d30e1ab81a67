#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/imageio/EncodedSource.h"
#include "tests/thumbnails/TestPhotos.h"
#include "thumbnails/ThumbnailHelper.h"
#include "thumbnails/ThumbnailJob.h"

namespace {

using namespace std::chrono_literals;
using Outcome = ThumbnailHelper::Outcome;

bool processGone(pid_t pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

class Helper : public ::testing::Test {
protected:
  void SetUp() override { ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1); }
  void TearDown() override { ::unsetenv("PD_THUMBNAILER_TEST_FAULTS"); }

  std::string photo(const std::string& name, int w, int h) {
    return GradientPhoto(dir, name, w, h);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  QTemporaryDir dir;
  std::atomic<bool> stop{false};
};

TEST_F(Helper, AnswersWhatTheJobMakesAndStaysForTheNextFile) {
  ThumbnailHelper helper;
  const std::string path = photo("a.jpg", 600, 400);
  const ThumbnailHelper::Reply made = helper.Make(path, 256, 10s, stop, ThumbnailHelper::kPacked);
  ASSERT_EQ(made.outcome, Outcome::kMade) << made.failure;
  // An opaque thumbnail comes packed when asked, as the job would pack it here.
  const QImage own = ThumbnailJob::Make(path, 256);
  EXPECT_TRUE(made.image.isNull());
  EXPECT_EQ(made.packedSize, QSize(256, 171));
  EXPECT_EQ(made.packed, ThumbnailJob::Pack(own));
  // Unasked, it comes as its image.
  const ThumbnailHelper::Reply whole = helper.Make(path, 256, 10s, stop);
  ASSERT_EQ(whole.outcome, Outcome::kMade) << whole.failure;
  EXPECT_TRUE(whole.packed.isEmpty());
  EXPECT_EQ(whole.image, own);
  const pid_t pid = helper.Pid();
  const ThumbnailHelper::Reply none =
      helper.Make(file("notes.jpg", "not an image"), 256, 10s, stop);
  EXPECT_EQ(none.outcome, Outcome::kNone);
  EXPECT_TRUE(none.image.isNull());
  EXPECT_EQ(helper.Pid(), pid);
  helper.End();
  EXPECT_FALSE(helper.Running());
  EXPECT_TRUE(processGone(pid));
}

// A thumbnail that is not opaque comes as its image, alpha and all, even
// when packing was asked for.
TEST_F(Helper, ATranslucentThumbnailComesAsItsImage) {
  QImage image(300, 150, QImage::Format_ARGB32);
  image.fill(qRgba(200, 30, 40, 120));
  const std::string path = dir.filePath("translucent.png").toStdString();
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
  ThumbnailHelper helper;
  const ThumbnailHelper::Reply made = helper.Make(path, 256, 10s, stop, ThumbnailHelper::kPacked);
  ASSERT_EQ(made.outcome, Outcome::kMade) << made.failure;
  EXPECT_TRUE(made.packed.isEmpty());
  EXPECT_EQ(made.image, ThumbnailJob::Make(path, 256));
  EXPECT_EQ(made.image.size(), QSize(256, 128));
  EXPECT_TRUE(made.image.hasAlphaChannel());
}

// A crash or a hang ends the helper, costs that file its picture, and the
// next file is read by a new helper.
TEST_F(Helper, ACrashOrAHangEndsOnlyTheHelper) {
  struct Case {
    const char* name;
    const char* failure;
  };
  const Case cases[] = {{"crash-here.jpg", "signal 6"}, {"hang-here.jpg", "longer than 500 ms"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThumbnailHelper helper;
    ASSERT_EQ(helper.Make(photo("before.jpg", 300, 200), 256, 10s, stop).outcome, Outcome::kMade);
    const pid_t first = helper.Pid();
    const ThumbnailHelper::Reply failed = helper.Make(photo(c.name, 300, 200), 256, 500ms, stop);
    EXPECT_EQ(failed.outcome, Outcome::kFailed);
    EXPECT_NE(failed.failure.find(c.failure), std::string::npos) << failed.failure;
    EXPECT_TRUE(processGone(first));
    const ThumbnailHelper::Reply after = helper.Make(photo("after.jpg", 200, 300), 256, 10s, stop);
    ASSERT_EQ(after.outcome, Outcome::kMade) << after.failure;
    EXPECT_EQ(after.image.size(), QSize(171, 256));
    EXPECT_NE(helper.Pid(), first);
  }
}

// A file given up on by a stop: its answer, when it comes, is not taken for
// the next file's.
TEST_F(Helper, AnAnswerGivenUpOnIsNotTheNextOnes) {
  ThumbnailHelper helper;
  const std::string slow = photo("slow-here.jpg", 600, 300);
  std::thread stopper([&] {
    std::this_thread::sleep_for(30ms);
    stop = true;
  });
  const ThumbnailHelper::Reply cancelled = helper.Make(slow, 256, 10s, stop);
  stopper.join();
  EXPECT_EQ(cancelled.outcome, Outcome::kCancelled);
  stop = false;
  // Whether the late answer is read and dropped or its helper replaced (on a
  // busy machine), the next answer is the next file's.
  const ThumbnailHelper::Reply next = helper.Make(photo("square.jpg", 300, 300), 256, 10s, stop);
  ASSERT_EQ(next.outcome, Outcome::kMade) << next.failure;
  EXPECT_EQ(next.image.size(), QSize(256, 256));
}

// What another program answers is checked before it is used.
TEST_F(Helper, AGarbledAnswerOrNoHelperIsAFailure) {
  // A whole answer's header that claims a picture of no known format.
  const std::string script =
      file("garbler.sh", "#!/bin/sh\n"
                         "printf 'ATDP\\001\\000\\000\\000\\347\\003\\000\\000"
                         "\\000\\000\\001\\000\\001\\000\\000\\000\\004\\000\\000\\000' >&3\n"
                         "sleep 5\n");
  ::chmod(script.c_str(), 0755);
  const std::string path = photo("fine.jpg", 100, 100);
  {
    ThumbnailHelper garbled(script);
    const ThumbnailHelper::Reply reply = garbled.Make(path, 256, 2s, stop);
    EXPECT_EQ(reply.outcome, Outcome::kFailed);
    EXPECT_TRUE(reply.image.isNull());
    EXPECT_FALSE(garbled.Running());
  }
  ThumbnailHelper missing(dir.filePath("no-such-helper").toStdString());
  const ThumbnailHelper::Reply reply = missing.Make(path, 256, 2s, stop);
  EXPECT_EQ(reply.outcome, Outcome::kFailed);
  EXPECT_NE(reply.failure.find("could not be started"), std::string::npos) << reply.failure;
}

} // namespace

namespace {

// Whether the address lies in one of this process's mappings of a memory file
// the helper made.
bool inMemoryFile(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const auto at = reinterpret_cast<uintptr_t>(address);
  while (std::getline(maps, line)) {
    uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2 && at >= from && at < to)
      return line.find("/memfd:pixels") != std::string::npos;
  }
  return false;
}

struct OpenFile {
  explicit OpenFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() { ::close(fd); }
  int fd;
};

// The helper's picture of the file (its thumbnail when options are given),
// the file opened here as the program opens it.
ThumbnailHelper::Picture readIn(ThumbnailHelper& helper, const std::string& path,
                                std::chrono::milliseconds limit, uint64_t memoryBytes = 0,
                                const ImageReader::ThumbnailOptions* thumbnail = nullptr) {
  OpenFile file(path);
  ThumbnailHelper::PictureRequest request;
  request.fd = file.fd;
  request.name = path;
  request.thumbnail = thumbnail;
  request.memoryBytes = memoryBytes;
  return helper.Read(request, limit, ThumbnailHelper::Polling(nullptr));
}

// The same reader in this process: what the helper's answer must equal.
PixelBuffer localPicture(const std::string& path, const ImageReader::ThumbnailOptions* t) {
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  return t ? reader->thumbnail(0, *t) : reader->decode(0);
}

bool samePixels(const PixelBuffer& a, const PixelBuffer& b) {
  if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height() ||
      a.layout() != b.layout())
    return false;
  const std::size_t bytes = std::size_t(a.width()) * std::size_t(a.bytesPerPixel());
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), bytes) != 0)
      return false;
  return true;
}

} // namespace

// A picture is the reader's decode or thumbnail as this process would make
// it, in every layout, its rows in the memory file the helper decoded into.
TEST_F(Helper, APictureComesAsTheReaderMakesItInTheHelpersMemory) {
  QImage deep(300, 200, QImage::Format_RGBA64);
  for (int y = 0; y < deep.height(); ++y)
    for (int x = 0; x < deep.width(); ++x)
      deep.setPixelColor(x, y, QColor::fromRgba64(x * 200, y * 300, 40000, 65535 - x * 100));
  const std::string png = dir.filePath("deep.png").toStdString();
  ASSERT_TRUE(deep.save(QString::fromStdString(png)));
  QImage grey(400, 300, QImage::Format_Grayscale8);
  grey.fill(90);
  const std::string greyPng = dir.filePath("grey.png").toStdString();
  ASSERT_TRUE(grey.save(QString::fromStdString(greyPng)));
  ImageReader::ThumbnailOptions small;
  small.maxPixelSize = 120;
  small.fromImageIfAbsent = true;
  small.withTransform = true;
  const struct {
    const char* what;
    std::string path;
    const ImageReader::ThumbnailOptions* thumbnail;
  } cases[] = {
      {"a photo", photo("photo.jpg", 3000, 2000), nullptr},
      {"its thumbnail", photo("photo.jpg", 3000, 2000), &small},
      {"16-bit colour with alpha", png, nullptr},
      {"grey", greyPng, nullptr},
  };
  ThumbnailHelper helper;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ThumbnailHelper::Picture got =
        readIn(helper, c.path, 10s, uint64_t(1) << 30, c.thumbnail);
    ASSERT_EQ(got.outcome, Outcome::kMade) << got.failure;
    EXPECT_TRUE(samePixels(got.pixels, localPicture(c.path, c.thumbnail)));
    EXPECT_TRUE(inMemoryFile(got.pixels.data())) << "copied";
  }
}

// What the reader itself refuses comes with its status and reason, and the
// helper stays for the next file.
TEST_F(Helper, AReadersRefusalComesWithItsReason) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::red);
  const std::string path = dir.filePath("cut.png").toStdString();
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The image data garbled behind an intact header.
  for (std::size_t i = bytes.find("IDAT") + 8; i < bytes.size() - 20; ++i)
    bytes[i] = char(0x5A);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ThumbnailHelper helper;
  const ThumbnailHelper::Picture got = readIn(helper, path, 10s);
  auto here = ImageReader::Open(EncodedSource::FromFile(path));
  ASSERT_TRUE(here->decode(0).isNull());
  EXPECT_EQ(got.outcome, Outcome::kNone);
  EXPECT_EQ(got.status, here->statusAt(0));
  EXPECT_EQ(got.failure, here->failureAt(0));
  EXPECT_EQ(got.failure, "the file's PNG data is damaged");
  EXPECT_TRUE(helper.Running());
}

// A crash, a hang, a runaway allocation or nonsense ends the helper with a
// reason that says which, and the next picture is read by a new one.
TEST_F(Helper, APictureThatEndsItsHelperSaysHowAndTheNextIsRead) {
  using Fault = ThumbnailHelper::Fault;
  const struct {
    const char* name;
    std::chrono::milliseconds limit;
    Fault fault;
    const char* failure;
  } cases[] = {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reports the fault and ends the helper itself.
    {"segv-here.jpg", 10s, Fault::kCrashed, "the image reader ended"},
#else
    {"segv-here.jpg", 10s, Fault::kCrashed, "stopped with signal 11 (Segmentation fault)"},
#endif
    {"hang-here.jpg", 500ms, Fault::kTimedOut, "took longer than 500 ms"},
    {"hog-here.jpg", 20s, Fault::kOutOfMemory, "needs more memory than the 256 MB"},
    {"garble-here.jpg", 10s, Fault::kGarbled, "an answer that makes no sense"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#if defined(__SANITIZE_ADDRESS__)
    if (c.fault == Fault::kOutOfMemory)
      continue; // the sanitizer's memory is not bounded
#endif
    ThumbnailHelper helper;
    ASSERT_TRUE(helper.Start());
    const pid_t first = helper.Pid();
    const ThumbnailHelper::Picture failed =
        readIn(helper, photo(c.name, 300, 200), c.limit, uint64_t(256) << 20);
    EXPECT_EQ(failed.outcome, Outcome::kFailed);
    EXPECT_EQ(failed.fault, c.fault);
    EXPECT_NE(failed.failure.find(c.failure), std::string::npos) << failed.failure;
    if (c.fault != Fault::kOutOfMemory) {
      EXPECT_TRUE(processGone(first));
    }
    const ThumbnailHelper::Picture after = readIn(helper, photo("next.jpg", 200, 300), 10s);
    ASSERT_EQ(after.outcome, Outcome::kMade) << after.failure;
    EXPECT_EQ(after.pixels.width(), 200);
  }
}

namespace {

// The starts of this process's mappings of the helper's memory files.
std::vector<uintptr_t> memoryFileMappings() {
  std::ifstream maps("/proc/self/maps");
  std::vector<uintptr_t> starts;
  std::string line;
  while (std::getline(maps, line)) {
    uintptr_t from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2 &&
        line.find("/memfd:pixels") != std::string::npos)
      starts.push_back(from);
  }
  return starts;
}

} // namespace

// Room made ahead: the next picture of its size comes in the memory file the
// helper made and this process mapped before it was asked for; one of
// another size comes in one of its own.
TEST_F(Helper, APictureComesInTheRoomMadeAheadOfIt) {
  const std::string path = photo("photo.jpg", 3000, 2000);
  const PixelBuffer expected = localPicture(path, nullptr);
  ASSERT_FALSE(expected.isNull());
  const std::size_t bytes = std::size_t(expected.bytesPerRow()) * std::size_t(expected.height());
  ThumbnailHelper helper;
  ASSERT_TRUE(helper.Reserve(bytes, 10s));
  const std::vector<uintptr_t> before = memoryFileMappings();
  ASSERT_EQ(before.size(), 1u);
  const ThumbnailHelper::Picture got = readIn(helper, path, 10s);
  ASSERT_EQ(got.outcome, Outcome::kMade) << got.failure;
  EXPECT_TRUE(samePixels(got.pixels, expected));
  EXPECT_EQ(uintptr_t(got.pixels.data()), before[0]) << "not in the room made for it";
  EXPECT_EQ(memoryFileMappings().size(), 1u) << "mapped again";

  // Room for a much larger picture is not taken by a small one.
  ASSERT_TRUE(helper.Reserve(4 * bytes, 10s));
  const std::string small = photo("small.jpg", 800, 600);
  const ThumbnailHelper::Picture other = readIn(helper, small, 10s);
  ASSERT_EQ(other.outcome, Outcome::kMade) << other.failure;
  EXPECT_TRUE(samePixels(other.pixels, localPicture(small, nullptr)));
}
