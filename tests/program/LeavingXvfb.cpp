// Leaving the editor's unsaved photo, through the real program on an X server
// with openbox (run by xvfb-run-test.sh --wm), each case in a private home: a
// folder handed over by a second start or dropped on the preview from another
// program asks the save question first; its Cancel keeps the editor as it
// was, the photo changed, and Ctrl+Q still asks; its Don't Save shows the
// folder, where Return opens a photo with no second question. Ctrl+Q with the
// photos of a hand-over still waiting ends the program at once: those not
// yet opened are dropped and the one opening is given up, and a photo left
// unsaved in the editor is still asked about. The program reports what it did
// through its checkpoints (PD_CHECKPOINT_TIMES) and the window manager's list.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <gtest/gtest.h>

#include "tests/support/RealProgram.h"

namespace {

const QString kQuestion = "Do you want to save the changes you made to the photo";

// A quit with a hand-over's photos waiting: as any quit, a second or two on
// a loaded machine; one that opens them first takes many (sixty photos: 6 s
// unloaded, 16 s loaded, 10 s and more sanitized).
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kEndsWithin = 8000;
#else
constexpr qint64 kEndsWithin = 4000;
#endif

class Leaving : public RealProgram {
protected:
  // The photo in the editor changed: flipped by Edit > Flip Vertically (four
  // items up from the menu's end); the title shows the changed mark.
  void changePhoto() {
    ASSERT_TRUE(keys(main_, "alt+e Up Up Up Up Return"));
    ASSERT_TRUE(eventually([&] { return title(main_).endsWith("*"); }))
        << title(main_).toStdString();
  }

  int questions() { return messagesNaming(kQuestion); }

  // Waits for the save question, the screen kept for review under the name.
  WId awaitQuestion(int asked, const QString& name) {
    if (!eventually([&] { return questions() > asked; }) ||
        !eventually([&] { return windowCount() >= 2 && activeWindow() != main_; }))
      return 0;
    WindowSystem::Sync();
    if (const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR"); !dir.isEmpty())
      QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/leaving-" + name + ".png");
    return activeWindow();
  }

  // The folder Trip beside Pictures, with one photo of the harbour.
  QString trip() {
    QDir(home_.path()).mkpath("Trip");
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(kHarbour);
    EXPECT_TRUE(image.save(path("Trip/Harbour.jpg"), nullptr, 95));
    return path("Trip");
  }

  // Whether the browser shows the folder Trip: the harbour's thumbnail first.
  bool browsesTrip() { return !shows(kAutumn) && cellShows(0, kHarbour); }

  // Camera-sized photos of noise in the folder, copies of one.
  QStringList photos(const QString& folder, int count) {
    QDir(home_.path()).mkpath(folder);
    QImage image(3000, 2000, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        row[x] = 0xff000000u | (noise.generate() & 0xffffffu);
    }
    const QString first = path(folder + "/photo-00.jpg");
    EXPECT_TRUE(image.save(first, nullptr, 90));
    QStringList files{first};
    for (int i = 1; i < count; ++i) {
      files << path(folder + QString("/photo-%1.jpg").arg(i, 2, 10, QChar('0')));
      EXPECT_TRUE(QFile::copy(first, files.back()));
    }
    return files;
  }

  // Ctrl+Q typed to the program's active window (the main window, or the
  // open's panel in front of it); the program's end, timed from the key, or
  // from the key that answers the quit's save question with.
  void quitAndExpectAQuickEnd(const std::vector<pid_t>& helpers, const QString& with = {}) {
    ASSERT_TRUE(eventually([&] { return ownerOf(activeWindow()) == program_.processId(); }))
        << windowsShown();
    const int asked = questions();
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "--delay", "0", "ctrl+q"}),
              0);
    double sent = monotonicMs();
    if (!with.isEmpty()) {
      const WId question = awaitQuestion(asked, "the-quit");
      ASSERT_TRUE(question) << "the quit asked nothing\n" << said_.toStdString();
      EXPECT_TRUE(lastMessage().contains(kQuestion + " Autumn?")) << lastMessage().toStdString();
      ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(question),
                                              "key", "--clearmodifiers", "--delay", "0", with}),
                0);
      sent = monotonicMs();
    }
    expectCleanEnd(helpers, sent, kEndsWithin, "the quit waited for the photos");
  }
};

// A folder handed over by a second start and one dropped on the preview,
// with a changed photo in the editor, a new start each.
TEST_F(Leaving, AFolderHandedOverOrDroppedAsksFirst) {
  const QString autumn = photo("Autumn.jpg", kAutumn);
  const QString folder = trip();
  const struct {
    const char* road;
    bool dropped;
  } roads[] = {{"handed-over", false}, {"dropped", true}};
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    start({autumn});
    ASSERT_NO_FATAL_FAILURE(changePhoto());
    const auto give = [&] {
      if (r.dropped) {
        EXPECT_NE(drop({folder}, middle()), 0) << "the preview took the folder";
      } else {
        EXPECT_TRUE(handOver({folder}));
      }
    };

    give();
    WId question = awaitQuestion(0, QString(r.road) + "-folder");
    ASSERT_TRUE(question) << said_.toStdString();
    EXPECT_TRUE(lastMessage().contains(kQuestion + " Autumn?")) << lastMessage().toStdString();
    ASSERT_TRUE(answer(question, "Escape")) << windowsShown();
    // Cancel: the editor as it was.
    EXPECT_TRUE(eventually([&] { return shows(kAutumn); })) << "the editor is gone";
    EXPECT_TRUE(title(main_).endsWith("*")) << title(main_).toStdString();
    EXPECT_EQ(checkpoints("Photo shown in the editor"), 1);
    // The quit still asks, and its Cancel keeps the program.
    ASSERT_TRUE(keys(main_, "ctrl+q"));
    question = awaitQuestion(1, QString(r.road) + "-quit");
    ASSERT_TRUE(question) << "the quit asked nothing";
    ASSERT_TRUE(answer(question, "Escape")) << windowsShown();
    EXPECT_TRUE(alive());
    EXPECT_TRUE(eventually([&] { return shows(kAutumn); }));

    // Don't Save: the folder in the browser; Return opens its photo, no more asked.
    give();
    question = awaitQuestion(2, QString(r.road) + "-folder-again");
    ASSERT_TRUE(question);
    ASSERT_TRUE(answer(question, "alt+d")) << windowsShown();
    EXPECT_TRUE(eventually([&] { return browsesTrip(); })) << said_.toStdString();
    EXPECT_FALSE(title(main_).endsWith("*")) << title(main_).toStdString();
    ASSERT_TRUE(eventually([&] { return activeWindow() == main_; }));
    ASSERT_TRUE(keys(main_, "Right"));
    ASSERT_TRUE(keys(main_, "Return"));
    EXPECT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") == 2; }))
        << said_.toStdString();
    EXPECT_TRUE(eventually([&] { return shows(kHarbour); }));
    ASSERT_TRUE(keys(main_, "ctrl+q"));
    ASSERT_NO_FATAL_FAILURE(expectCleanEnd({}));
    EXPECT_EQ(questions(), 3) << "a question more";
    stop();
  }
}

// One second start handing over many photos, Ctrl+Q once the first shows:
// the program ends at once, having opened few of them, with no helper left.
TEST_F(Leaving, CtrlQWithAHandOversPhotosWaitingEndsAtOnce) {
  const QStringList batch = photos("Batch", 60);
  start({});
  ASSERT_TRUE(handOver(batch));
  ASSERT_TRUE(eventually([&] { return checkpoints("Photo shown in the editor") >= 1; }))
      << said_.toStdString();
  const std::vector<pid_t> helpers = helpersOf(program_.processId());
  ASSERT_NO_FATAL_FAILURE(quitAndExpectAQuickEnd(helpers));
  EXPECT_LT(checkpoints("Photo shown in the editor"), batch.size())
      << "every photo opened before the end";
}

// A changed photo in the editor, then a hand-over whose first file is an
// EPS file that never finishes drawing: its question answered Don't Save,
// Ctrl+Q during the open gives the open up, and the quit asks about the
// photo still there, unsaved; its Don't Save ends the program at once.
TEST_F(Leaving, CtrlQDuringAHandOversOpenStillAsksForTheUnsavedPhoto) {
  start({photo("Autumn.jpg", kAutumn)});
  ASSERT_NO_FATAL_FAILURE(changePhoto());
  const QString endless = path("Batch/never-ends.eps");
  QDir(home_.path()).mkpath("Batch");
  QFile eps(endless);
  ASSERT_TRUE(eps.open(QIODevice::WriteOnly));
  eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n{ 1 pop } loop\n");
  eps.close();
  ASSERT_TRUE(handOver(QStringList{endless} + photos("Batch", 10)));
  const WId question = awaitQuestion(0, "hand-over-of-photos");
  ASSERT_TRUE(question) << said_.toStdString();
  ASSERT_TRUE(answer(question, "alt+d")) << windowsShown();
  ASSERT_TRUE(eventually([&] {
    return checkpoints("Progress shown: Opening Image never-ends...") == 1;
  })) << said_.toStdString();
  const std::vector<pid_t> helpers = helpersOf(program_.processId());
  ASSERT_NO_FATAL_FAILURE(quitAndExpectAQuickEnd(helpers, "alt+d"));
  EXPECT_EQ(checkpoints("Photo shown in the editor"), 1) << "a photo of the hand-over opened";
}

} // namespace
