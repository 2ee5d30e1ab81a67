// Pictures asked for on the GUI thread: read on a thread of their own through
// the helpers, answered on the GUI thread while it goes on, dropped once
// cancelled or once their asker is gone, and ended at once by a stop. A read
// that never ends holds its own lane only: the others' pictures come, while
// the lanes bound the reads under way and so the helpers.
#include "thumbnails/PictureRequests.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageReader.h"
#include "tests/thumbnails/TestPhotos.h"
#include "thumbnails/HelperDecoder.h"

namespace {

using namespace std::chrono_literals;
using Answer = PictureRequests::Answer;

class Requests : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
    decoder = HelperDecoder::Install({});
  }
  void TearDown() override {
    HelperDecoder::Uninstall();
    ::unsetenv("PD_THUMBNAILER_TEST_FAULTS");
  }
  static bool eventually(const std::function<bool()>& condition, int ms = 10000) {
    return QTest::qWaitFor(condition, ms);
  }
  static bool ended(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

  QTemporaryDir dir;
  std::shared_ptr<HelperDecoder> decoder;
};

TEST_F(Requests, APictureArrivesOnTheGuiThreadAsTheReaderMakesIt) {
  const std::string path = GradientPhoto(dir, "photo.jpg", 600, 400);
  const std::string turned = PD_SOURCE_FIXTURES "/imageio/camera.jpg"; // 64x48, turned a quarter
  const struct {
    const char* what;
    PictureRequests::Request request;
    int width, height;
  } cases[] = {
      {"the image", {path}, 600, 400},
      {"a thumbnail", {path, 0, 150, true}, 150, 100},
      {"upright", {turned}, 48, 64},
      {"as stored", {turned, 0, 0, false, false}, 64, 48},
  };
  PictureRequests requests;
  QObject asker;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Answer> got;
    bool onGuiThread = false;
    requests.Ask(c.request, &asker, [&](Answer& a) {
      onGuiThread = QThread::currentThread() == qApp->thread();
      got = a;
    });
    ASSERT_TRUE(eventually([&] { return got.has_value(); }));
    EXPECT_TRUE(onGuiThread);
    ASSERT_FALSE(got->pixels.isNull()) << got->why;
    EXPECT_EQ(got->pixels.width(), c.width);
    EXPECT_EQ(got->pixels.height(), c.height);
    EXPECT_EQ(requests.Pending(), 0);
  }
  EXPECT_FALSE(decoder->HelperPids().empty()) << "the pictures were not read in a helper";
}

TEST_F(Requests, AFileThatGivesNoPictureIsAnsweredWithWhy) {
  const std::string damaged = dir.filePath("damaged.jpg").toStdString();
  {
    std::ofstream out(damaged, std::ios::binary);
    out << "\xFF\xD8\xFF\xE0 not a jpeg at all";
  }
  PictureRequests requests;
  QObject asker;
  for (const std::string& path : {damaged, dir.filePath("missing.jpg").toStdString()}) {
    SCOPED_TRACE(path);
    std::optional<Answer> got;
    requests.Ask({path}, &asker, [&](Answer& a) { got = a; });
    ASSERT_TRUE(eventually([&] { return got.has_value(); }));
    EXPECT_TRUE(got->pixels.isNull());
    EXPECT_FALSE(got->why.empty());
  }
}

// A read that never ends (the helper's test hook hangs on the name) keeps
// nothing from going on: the GUI loop runs, the next asker is answered, and
// the cancelled request is never answered, its helper ended.
TEST_F(Requests, ACancelledReadEndsItsHelperAndIsNeverAnswered) {
  const std::string hung = GradientPhoto(dir, "hang-here.jpg", 300, 200);
  const std::string fine = GradientPhoto(dir, "fine.jpg", 300, 200);
  PictureRequests requests;
  QObject asker;
  bool hungAnswered = false;
  const PictureRequests::Ticket ticket =
      requests.Ask({hung}, &asker, [&](Answer&) { hungAnswered = true; });
  std::optional<Answer> other;
  requests.Ask({fine}, &asker, [&](Answer& a) { other = a; });
  ASSERT_TRUE(eventually([&] { return other.has_value(); })) << "a hung read held the next back";
  EXPECT_FALSE(other->pixels.isNull());
  ASSERT_TRUE(eventually([&] { return decoder->HelperPids().size() == 2; }));
  const std::vector<pid_t> pids = decoder->HelperPids();
  requests.Cancel(ticket);
  EXPECT_TRUE(eventually([&] { return decoder->HelperPids().size() == 1; }, 2000))
      << "the hung helper lives on";
  QTest::qWait(100);
  EXPECT_FALSE(hungAnswered);
  EXPECT_EQ(requests.Pending(), 0);
  const std::vector<pid_t> left = decoder->HelperPids();
  for (pid_t pid : pids) {
    if (std::find(left.begin(), left.end(), pid) == left.end()) {
      EXPECT_TRUE(eventually([pid] { return ended(pid); }, 2000));
    }
  }
}

TEST_F(Requests, AnAskerGoneBeforeTheAnswerIsNotCalled) {
  const std::string path = GradientPhoto(dir, "photo.jpg", 300, 200);
  PictureRequests requests;
  bool called = false;
  {
    QObject asker;
    requests.Ask({path}, &asker, [&](Answer&) { called = true; });
  }
  ASSERT_TRUE(eventually([&] { return requests.Pending() == 0; }));
  EXPECT_FALSE(called);
}

// The program's end: every read under way gives up, its helper with it, in
// well under a second, and nothing is answered after.
TEST_F(Requests, AStopEndsTheReadsUnderWayAtOnce) {
  PictureRequests requests;
  QObject asker;
  bool answered = false;
  for (const char* name : {"hang-here.jpg", "hang-here-too.jpg"})
    requests.Ask({GradientPhoto(dir, name, 300, 200)}, &asker, [&](Answer&) { answered = true; });
  ASSERT_TRUE(eventually([&] { return decoder->HelperPids().size() == 2; }));
  const std::vector<pid_t> pids = decoder->HelperPids();
  const auto start = std::chrono::steady_clock::now();
  requests.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  for (pid_t pid : pids)
    EXPECT_TRUE(eventually([pid] { return ended(pid); }, 1000)) << pid;
  QTest::qWait(50);
  EXPECT_FALSE(answered);
}

// Endless reads (the helper's test hook hangs on the name) asked by some
// askers, then a photo by another: it comes at once while a lane is free.
// The reads under way, and with them the helpers, stay within the lanes: with
// every lane held, the photo waits for two to be given up (the first freed
// goes to the endless read asked before it).
TEST_F(Requests, AnEndlessReadHoldsOnlyItsOwnLane) {
  const std::string fine = GradientPhoto(dir, "fine.jpg", 300, 200);
  const struct {
    const char* what;
    int lanes;
    int askers;   // each with one endless read
    int ofOne;    // endless reads of one more asker
    int underWay; // of them, read at once
  } cases[] = {
      {"two panels read endless files", PictureRequests::kLanes, 2, 0, 2},
      {"one asker reads many endless files", PictureRequests::kLanes, 0, 5,
       PictureRequests::kLanesPerAsker},
      {"every lane holds an endless read", 3, 4, 0, 3},
  };
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PictureRequests requests(c.lanes);
    std::atomic<int> started{0};
    requests.reading = [&started](const std::string&) { ++started; };
    bool endlessAnswered = false;
    std::vector<PictureRequests::Ticket> tickets;
    const auto endless = [&](QObject* asker) {
      const std::string name = "hang-here-" + std::to_string(++made) + ".jpg";
      tickets.push_back(requests.Ask({GradientPhoto(dir, name, 300, 200)}, asker,
                                     [&](Answer&) { endlessAnswered = true; }));
    };
    std::vector<std::unique_ptr<QObject>> askers;
    for (int i = 0; i < c.askers; ++i)
      endless(askers.emplace_back(std::make_unique<QObject>()).get());
    QObject one;
    for (int i = 0; i < c.ofOne; ++i)
      endless(&one);
    ASSERT_TRUE(eventually([&] { return started == c.underWay; }));
    QObject front;
    std::optional<Answer> got;
    requests.Ask({fine}, &front, [&](Answer& a) { got = a; });
    const bool held = c.askers >= c.lanes;
    if (held) {
      EXPECT_LE(decoder->HelperPids().size(), std::size_t(c.lanes + 2));
      requests.Cancel(tickets[0]);
      ASSERT_TRUE(eventually([&] { return started == c.underWay + 1; }));
      EXPECT_FALSE(got.has_value()) << "more reads than lanes went on at once";
      requests.Cancel(tickets[1]);
    }
    ASSERT_TRUE(eventually([&] { return got.has_value(); }))
        << "the photo waited for another asker's read";
    EXPECT_FALSE(got->pixels.isNull()) << got->why;
    EXPECT_EQ(started, c.underWay + (held ? 2 : 1));
    EXPECT_FALSE(endlessAnswered);
  }
}

} // namespace
