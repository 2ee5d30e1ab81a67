// The image reader decoding through helper processes: a file's pixels come
// from a helper (a trusted folder's are decoded here), a helper's fault is the
// image's failure and is not met again for the same unchanged file, and on
// the GUI thread a read waits with the windows going on, as long as its road
// allows, the user's Cancel included.
#include "thumbnails/HelperDecoder.h"

#include <QApplication>
#include <QColorSpace>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/framework/EventDelivery.h"
#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/IccProfile.h"
#include "tests/support/OtherTools.h"
#include "tests/thumbnails/TestPhotos.h"
#include "thumbnails/PictureRoad.h"
#include "thumbnails/ReadFailures.h"

namespace {

using namespace std::chrono_literals;
using Fault = ThumbnailHelper::Fault;

class Decoding : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
    ASSERT_TRUE(trusted.isValid());
    decoder = HelperDecoder::Install({trusted.path().toStdString()});
    decoder->tell = [this](const std::string& path, const std::string& why) {
      told.push_back(path + ": " + why);
    };
  }
  void TearDown() override {
    HelperDecoder::Uninstall();
    ::unsetenv("PD_THUMBNAILER_TEST_FAULTS");
  }

  static std::string photo(const QTemporaryDir& in, const std::string& name, int w = 600,
                           int h = 400) {
    return GradientPhoto(in, name, w, h);
  }
  static std::shared_ptr<ImageReader> open(const std::string& path) {
    return ImageReader::Open(EncodedSource::FromFile(path));
  }
  // Runs the GUI loop until the condition holds.
  static bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 10000);
  }

  QTemporaryDir dir, trusted;
  std::shared_ptr<HelperDecoder> decoder;
  std::vector<std::string> told;
};

TEST_F(Decoding, AFilesPixelsComeFromAHelperAndATrustedFoldersFromHere) {
  const std::string path = photo(dir, "photo.jpg");
  const PixelBuffer contained = open(path)->decode(0);
  ASSERT_FALSE(contained.isNull());
  ASSERT_EQ(decoder->HelperPids().size(), 1u) << "the helper is kept for the next read";
  HelperDecoder::Uninstall();
  const PixelBuffer here = open(path)->decode(0);
  ASSERT_FALSE(here.isNull());
  EXPECT_EQ(contained.view(), here.view());

  auto fresh = HelperDecoder::Install({trusted.path().toStdString()});
  EXPECT_FALSE(open(photo(trusted, "resource.jpg"))->decode(0).isNull());
  EXPECT_TRUE(fresh->HelperPids().empty()) << "a trusted file was sent to a helper";
  // Bytes from memory are no file of the user's: read here too.
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_FALSE(ImageReader::Open(EncodedSource::FromBytes(std::move(bytes)))->decode(0).isNull());
  EXPECT_TRUE(fresh->HelperPids().empty());
}

// A picture tagged with another profile comes from the helper in the working
// space, as the reader here gives it: its decode and its thumbnail alike.
TEST_F(Decoding, ATaggedPictureComesInTheWorkingSpaceAsItDoesHere) {
  QImage tagged(240, 160, QImage::Format_RGB32);
  tagged.fill(qRgb(40, 180, 60));
  tagged.setColorSpace(
      QColorSpace::fromIccProfile(QByteArray::fromStdString(IccProfile::AdobeRGB())));
  ASSERT_TRUE(tagged.colorSpace().isValid());
  const QString path = dir.filePath("adobe.png");
  ASSERT_TRUE(tagged.save(path));
  ImageReader::ThumbnailOptions small;
  small.maxPixelSize = 60;
  small.fromImageAlways = true;
  const auto read = [&] {
    auto reader = open(path.toStdString());
    return std::pair(reader->decode(0).view().convertToFormat(QImage::Format_RGB32),
                     reader->thumbnail(0, small).view().convertToFormat(QImage::Format_RGB32));
  };
  const auto [contained, containedThumbnail] = read();
  ASSERT_FALSE(decoder->HelperPids().empty()) << "not read by a helper";
  HelperDecoder::Uninstall();
  const auto [here, hereThumbnail] = read();
  ASSERT_FALSE(here.isNull());
  EXPECT_NE(here.pixel(10, 10), qRgb(40, 180, 60)) << "the profile was not used";
  EXPECT_EQ(contained, here);
  ASSERT_FALSE(hereThumbnail.isNull());
  EXPECT_EQ(containedThumbnail, hereThumbnail);
}

// The editor's open reads in a process no file has used, started ahead of
// it: what a file left in a helper cannot change how the next one reads.
TEST_F(Decoding, EachOpenReadsInAFreshHelperStartedAheadOfIt) {
  const std::string path = photo(dir, "photo.jpg");
  std::vector<pid_t> standby;
  for (int open = 0; open < 3; ++open) {
    SCOPED_TRACE(open);
    const PictureRoad road(PictureRoad::Opening());
    EXPECT_FALSE(ImageReader::Open(EncodedSource::FromFile(path))->decode(0).isNull());
    const std::vector<pid_t> now = decoder->HelperPids();
    ASSERT_EQ(now.size(), 1u) << "one fresh helper waits for the next open";
    if (!standby.empty()) {
      EXPECT_NE(now[0], standby[0]) << "the helper of an open served again";
      // Ended beside the caller, which does not wait for it to go.
      const pid_t used = standby[0];
      EXPECT_TRUE(eventually([used] { return ::kill(used, 0) != 0 && errno == ESRCH; }))
          << "the used helper lives on";
    }
    standby = now;
  }
  // Another road's read keeps its own helper and leaves the fresh one waiting.
  EXPECT_FALSE(open(path)->decode(0).isNull());
  const std::vector<pid_t> after = decoder->HelperPids();
  EXPECT_EQ(after.size(), 2u);
  EXPECT_NE(std::find(after.begin(), after.end(), standby[0]), after.end());
}

// The crash of fault-injected reading stands for a decoder's: the image's
// failure names it, the user is told once, and the unchanged file is not
// read again; once it changes it is.
TEST_F(Decoding, AHelpersCrashIsTheImagesFailureUntilTheFileChanges) {
  const std::string path = photo(dir, "segv-here.jpg");
  auto reader = open(path);
  EXPECT_TRUE(reader->decode(0).isNull());
  EXPECT_EQ(reader->statusAt(0), ImageReader::StatusInvalidData);
#if defined(__SANITIZE_ADDRESS__)
  const char* const ended = "the image reader ended"; // the sanitizer ends it itself
#else
  const char* const ended = "stopped with signal 11";
#endif
  EXPECT_NE(reader->failureAt(0).find(ended), std::string::npos) << reader->failureAt(0);
  ASSERT_TRUE(eventually([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<std::string>{path + ": " + reader->failureAt(0)});
  EXPECT_TRUE(decoder->HelperPids().empty()) << "the crashed helper is not kept";

  // The next open of the same file, and its thumbnail from the image, meet the failure unread.
  auto again = open(path);
  ImageReader::ThumbnailOptions fromImage;
  fromImage.maxPixelSize = 100;
  fromImage.fromImageAlways = true;
  EXPECT_TRUE(again->thumbnail(0, fromImage).isNull());
  EXPECT_EQ(again->failureAt(0), reader->failureAt(0));
  EXPECT_TRUE(again->decode(0).isNull());
  EXPECT_TRUE(decoder->HelperPids().empty()) << "the failed file was read again";
  QTest::qWait(50);
  EXPECT_EQ(told.size(), 1u) << "told once";

  photo(dir, "segv-here.jpg", 500, 300);
  auto changed = open(path);
  EXPECT_TRUE(changed->decode(0).isNull());
  EXPECT_TRUE(eventually([&] { return told.size() == 2; })) << "the changed file was not read";
}

// The damaged Photoshop files of scripts/make-odd-images, RGB files whose
// header states 1 or 2 channels: the decoder, trusting the count, reads out
// of its buffers on the second (a helper that has read nothing before crashes
// on it), or the reader refuses the file for a reason of its own. Either way
// the picture fails with a reason, and this process goes on.
TEST_F(Decoding, ADamagedPhotoshopFileCostsOnlyItsHelper) {
  ASSERT_FALSE(OtherTools::OddImages().empty());
#if defined(__SANITIZE_ADDRESS__)
  const std::string crashed = "the image reader ended"; // the sanitizer ends it itself
#else
  const std::string crashed = "the image reader stopped with signal 11 (Segmentation fault)";
#endif
  for (const char* name : {"rgb-2-channels.psd", "rgb-1-channel.psd"}) {
    SCOPED_TRACE(name);
    // A decoder of its own: its first read is a fresh helper's.
    decoder = HelperDecoder::Install({});
    auto reader = open(OtherTools::OddImage(name));
    EXPECT_TRUE(reader->decode(0).isNull());
    EXPECT_EQ(reader->statusAt(0), ImageReader::StatusInvalidData);
    const std::string why = reader->failureAt(0);
    EXPECT_TRUE(why.rfind(crashed, 0) == 0 || why.rfind("the file's Photoshop", 0) == 0) << why;
  }
  EXPECT_FALSE(open(photo(dir, "after.jpg"))->decode(0).isNull()) << "the next file";
}

TEST_F(Decoding, ARoadsTimeLimitEndsAReadAndTheNextFileIsRead) {
  const PictureRoad road({500ms, uint64_t(1) << 30, false, false});
  auto hung = open(photo(dir, "hang-here.jpg"));
  EXPECT_TRUE(hung->decode(0).isNull());
  EXPECT_NE(hung->failureAt(0).find("took longer than 500 ms"), std::string::npos)
      << hung->failureAt(0);
  EXPECT_FALSE(open(photo(dir, "fine.jpg"))->decode(0).isNull());
  // A road with a longer limit reads the file that ran out of time again.
  {
    const PictureRoad longer({800ms, uint64_t(1) << 30, false, true});
    auto again = open(hung->source()->filePath());
    EXPECT_TRUE(again->decode(0).isNull());
    EXPECT_NE(again->failureAt(0).find("took longer than 800 ms"), std::string::npos)
        << again->failureAt(0);
  }
  EXPECT_TRUE(eventually([&] { return told.size() == 1; })) << "only the road that says nothing";
}

// The editor's open: no limit, the windows go on, input to them waits, and
// the Cancel (the panel's, Escape) gives the read up; nothing more is read on
// the cancelled road, and its caller, not a message, tells.
TEST_F(Decoding, AnOpeningReadWaitsUntilItIsCancelledWhileTheWindowsGoOn) {
  QWidget window;
  window.resize(200, 100);
  QPushButton button("Other", &window);
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
  QPushButton panel("Cancel");
  panel.setProperty(HelperDecoder::kTakesInputWhileReading, true);
  int panelClicks = 0;
  QObject::connect(&panel, &QPushButton::clicked, [&panelClicks] { ++panelClicks; });
  window.show();
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  const std::string path = photo(dir, "hang-here.jpg");
  const struct {
    const char* what;
    std::function<void()> cancel;
  } cases[] = {
      {"the panel's Cancel", [] { EXPECT_TRUE(PictureRoad::CancelWaiting()); }},
      {"Escape", [&window] { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    panelClicks = 0;
    QTimer::singleShot(1500, [&] {
      // Through the windows, as the window system delivers them.
      QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button.geometry().center());
      QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, panel.rect().center());
      c.cancel();
    });
    const PictureRoad road(PictureRoad::Opening());
    auto reader = open(path);
    EXPECT_TRUE(reader->decode(0).isNull());
    EXPECT_EQ(panelClicks, 1) << "the panel took no click";
    EXPECT_TRUE(road.Cancelled());
    EXPECT_GE(ticks, 40) << "the GUI loop ran while the helper read";
    EXPECT_EQ(clicks, 0) << "a click on another window went through";
    // Given up on this road: the next read does not wait.
    auto fine = open(photo(dir, "fine.jpg"));
    EXPECT_TRUE(fine->decode(0).isNull());
    EXPECT_EQ(fine->failureAt(0), "its reading was cancelled");
  }
  QTest::qWait(50);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(PictureRoad::CancelWaiting()) << "nothing waits now";
  // A cancelled read is no failure of the file's: a new open reads it again.
  const PictureRoad road({300ms, uint64_t(1) << 30, false, true});
  auto again = open(path);
  EXPECT_TRUE(again->decode(0).isNull());
  EXPECT_NE(again->failureAt(0).find("longer than 300 ms"), std::string::npos)
      << again->failureAt(0);
}

// The keys of the commands that leave or quit give the open up and then run
// their command, once the command under way (here: a delivery around the
// read) is over; another command's key does nothing meanwhile.
TEST_F(Decoding, AQuitDuringAnOpenCancelsItAndThenQuits) {
  QWidget window;
  window.resize(200, 100);
  QMenu menu("File", &window);
  const auto command = [&menu](const char* name, const char* keys) {
    QAction* a = menu.addAction(name);
    a->setObjectName(name);
    a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
  };
  QAction* quit = command("FileQuit", "Ctrl+Q");
  QAction* save = command("FileSave", "Ctrl+S");
  int quits = 0, saves = 0;
  QObject::connect(quit, &QAction::triggered, [&quits] { ++quits; });
  QObject::connect(save, &QAction::triggered, [&saves] { ++saves; });
  HelperDecoder::leavingCommands = {"FileQuit", "FileClose"};
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTimer::singleShot(300, [&] {
    QTest::keyClick(window.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  });
  {
    const EventDelivery::Scope underWay;
    const PictureRoad road(PictureRoad::Opening());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(open(photo(dir, "hang-here.jpg"))->decode(0).isNull());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the quit did not cancel";
    EXPECT_TRUE(road.Cancelled());
    EXPECT_EQ(quits, 0) << "the quit ran inside the open";
  }
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(saves, 0) << "another command's key went through";
  HelperDecoder::leavingCommands.clear();
}

// Which remembered failure stands for a new read of the same file.
TEST(ReadFailures, AFailureStandsForReadsWithNoMoreTimeOrMemory) {
  const ReadFailures::File file{1, 2, 3, 4, 5};
  const uint64_t GB = uint64_t(1) << 30;
  const struct {
    const char* what;
    Fault fault;
    std::chrono::milliseconds failedLimit;
    uint64_t failedMemory;
    std::chrono::milliseconds limit;
    uint64_t memory;
    bool stands;
  } cases[] = {
      {"a crash, for any road", Fault::kCrashed, 5s, GB, 0ms, 4 * GB, true},
      {"nonsense, for any road", Fault::kGarbled, 5s, GB, 0ms, 4 * GB, true},
      {"a time limit, for a shorter one", Fault::kTimedOut, 5s, GB, 2s, 4 * GB, true},
      {"a time limit, for the same", Fault::kTimedOut, 5s, GB, 5s, GB, true},
      {"a time limit, not for a longer one", Fault::kTimedOut, 5s, GB, 15s, GB, false},
      {"a time limit, not for none", Fault::kTimedOut, 5s, GB, 0ms, GB, false},
      {"memory, for less", Fault::kOutOfMemory, 5s, GB, 1s, GB / 2, true},
      {"memory, not for more", Fault::kOutOfMemory, 5s, GB, 1s, 2 * GB, false},
      {"the reader's own, for any time", Fault::kNone, 5s, GB, 0ms, GB, true},
      {"the reader's own, not for more memory", Fault::kNone, 5s, GB, 0ms, 2 * GB, false},
      {"no start, never", Fault::kNotStarted, 5s, GB, 1s, GB, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadFailures failures;
    failures.Add(file, 0, ReadFailures::Ask::kImage, c.failedLimit, c.failedMemory,
                 {c.fault, ImageReader::StatusInvalidData, "why"});
    EXPECT_EQ(failures.Find(file, 0, ReadFailures::Ask::kImage, c.limit, c.memory).has_value(),
              c.stands);
    // Another file, image or ask is another read.
    ReadFailures::File other = file;
    other.modified += 1;
    EXPECT_FALSE(failures.Find(other, 0, ReadFailures::Ask::kImage, c.limit, c.memory));
    EXPECT_FALSE(failures.Find(file, 1, ReadFailures::Ask::kImage, c.limit, c.memory));
    EXPECT_FALSE(failures.Find(file, 0, ReadFailures::Ask::kThumbnail, c.limit, c.memory));
  }
}

} // namespace
