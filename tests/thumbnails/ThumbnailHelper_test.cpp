#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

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

  // A JPEG of w x h, written by Qt's own writer: a gradient with a red square.
  std::string photo(const std::string& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
    QPainter(&image).fillRect(w / 4, h / 4, w / 4, h / 4, Qt::red);
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    EXPECT_TRUE(image.save(QString::fromStdString(path), "JPEG", 90));
    return path;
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
