// Printing and exporting the page through the real program on an X server
// with openbox (run by xvfb-run-test.sh --wm), each case in a private home:
// the browser's nine photos on the Contact Sheet, printed to a PDF file
// through the print dialog or saved by Export. A file the print cannot
// finish writing (on a full disk, past a file-size limit) is told with its
// folder and the reason and leaves no file behind; Ctrl+Q in the first
// moments of a print of nine 24 MP photos waits for the print, the window
// answering meanwhile, and the whole PDF is written before the program ends
// with status 0; a photo that can no longer be read when the page is
// exported leaves the set and the page, as at a print. The program reports
// what it did through its checkpoints (PD_CHECKPOINT_TIMES) and the window
// manager's list; input comes from xdotool.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <sys/resource.h>

#include "tests/support/PrivateHome.h"
#include "tests/support/ScratchDisk.h"
#include "tests/support/ScreenReading.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/Typing.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/CaseScreenshot.h"

namespace {

// A start, a read of large photos or a quit of the sanitized program takes long.
constexpr int kWait = 120000;

class Printing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    env_ = PrivateHome(home_.path());
    ASSERT_TRUE(QDir().mkpath(path("Documents")));
  }

  void TearDown() override {
    screenshot("end");
    program_.reset();
  }

  QString path(const QString& relative) const { return home_.path() + "/" + relative; }

  // The screen now, for review, when the run keeps screenshots.
  void screenshot(const QString& what) {
    SaveCaseScreenshot("printing-", what);
  }

  // Nine photos of width by height in Pictures, each of its own colour with
  // a band of detail, or of noise, which a PDF cannot make small.
  void photos(int width, int height, bool noise = false) {
    std::mt19937 random(11);
    for (int i = 0; i < 9; ++i) {
      QImage image(width, height, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 40, 170, 210));
      for (int y = noise ? 0 : height / 3; y < (noise ? height : height / 2); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
          row[x] = noise ? QRgb(random() | 0xFF000000u)
                         : qRgb((x * 7 + i * 29) % 256, (y * 3) % 256, (x ^ y) % 256);
      }
      ASSERT_TRUE(image.save(path(QString("Pictures/%1.jpg").arg(i)), nullptr, 85));
    }
  }

  // Starts the program on Pictures and waits for its main window; a write
  // past a file-size limit then fails with its reason instead of ending it,
  // when asked.
  void start(bool sizeLimited = false) {
    program_ = std::make_unique<StartedProgram>();
    if (sizeLimited)
      program_->process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_IGN); });
    ASSERT_TRUE(program_->Start(PD_PROGRAM, {path("Pictures")}, env_));
    ASSERT_TRUE(program_->WaitForStartUp(kWait)) << how();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (main_ = WindowSystem::WindowOf(pid(), "Plumora Duvida")) != 0; }, kWait));
  }

  // Every photo of the browser into print and layouts, whose first layout
  // is the Contact Sheet, once its page shows them all.
  void onTheContactSheet() {
    ASSERT_TRUE(Typing::Keys(main_, "ctrl+a"));
    ASSERT_TRUE(program_->WaitFor("Selection changed to 9", kWait)) << how();
    ASSERT_TRUE(Typing::Keys(main_, "ctrl+p"));
    ASSERT_TRUE(program_->WaitFor("Layouts page drawn with 9 images", 3 * kWait)) << how();
  }

  // A window of the program besides the main one, titled so, once the
  // manager has framed it and answered for it; 0 when none comes.
  xcb_window_t framed(const QString& title) {
    xcb_window_t w = 0;
    const bool shown = QTest::qWaitFor(
        [&] {
          w = WindowSystem::WindowOf(pid(), title, main_);
          return w && WindowSystem::Cardinal("_NET_FRAME_EXTENTS", w);
        },
        kWait);
    return shown && WindowSystem::ManagerSync(kWait) ? w : 0;
  }

  // The print dialog's Print, to the file typed in its Output file.
  void printTo(const QString& file) {
    ASSERT_TRUE(Typing::Keys(main_, "ctrl+p"));
    const xcb_window_t dialog = framed("Print");
    ASSERT_NE(dialog, 0u) << how();
    ASSERT_TRUE(Typing::Keys(dialog, "alt+f ctrl+a"));
    ASSERT_TRUE(Typing::Text(dialog, file));
    ASSERT_TRUE(Typing::Keys(dialog, "Return"));
  }

  // Runs events until the program has said the text (the start of a
  // checkpoint's line after its time), or has ended.
  bool said(const QString& text, int ms = kWait) {
    const QRegularExpression line("^checkpoint [0-9.]+ " + QRegularExpression::escape(text),
                                  QRegularExpression::MultilineOption);
    return QTest::qWaitFor(
               [&] {
                 return line.match(program_->Errors()).hasMatch() ||
                        program_->process.state() == QProcess::NotRunning;
               },
               ms) &&
           line.match(program_->Errors()).hasMatch();
  }

  // Ctrl+Q, then the program's end with status 0.
  void quitCleanly() {
    ASSERT_TRUE(Typing::Keys(main_, "ctrl+q"));
    ASSERT_TRUE(program_->process.state() == QProcess::NotRunning ||
                program_->process.waitForFinished(kWait))
        << "the program is still running";
    expectCleanEnd();
  }

  void expectCleanEnd() {
    EXPECT_EQ(program_->process.exitStatus(), QProcess::NormalExit) << how();
    EXPECT_EQ(program_->process.exitCode(), 0) << how();
    EXPECT_FALSE(program_->Errors().contains("Wait guard")) << how();
  }

  qint64 pid() const { return program_->process.processId(); }

  std::string how() {
    if (!program_)
      return "the program never started";
    return (program_->process.state() == QProcess::NotRunning ? "the program ended:\n"
                                                              : "the program runs:\n") +
           program_->Errors().toStdString();
  }

  QTemporaryDir home_;
  QProcessEnvironment env_;
  std::unique_ptr<StartedProgram> program_;
  xcb_window_t main_ = 0;
};

// Whether the picture holds more than one colour, as a window does once drawn.
bool painted(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != picture.pixel(0, 0))
        return true;
  return false;
}

// The names in the folder, hidden ones too.
QStringList held(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The disk filled up before the print, or a file-size limit on the program
// that the PDF passes: the message names the folder and why, nothing of the
// PDF is left, and the program goes on to a clean quit.
TEST_F(Printing, APrintThatCannotBeWrittenSaysWhyAndLeavesNoFile) {
  const struct {
    const char* what;
    bool fullDisk;
    const char* why;
  } cases[] = {{"a full disk", true, "there is no space left on the disk"},
               {"a file-size limit", false, "the file is too large"}};
  ASSERT_NO_FATAL_FAILURE(photos(300, 200, true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = path(c.fullDisk ? "Full" : "Documents");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Mounted before the start, so that the program sees the small disk too.
    std::optional<ScratchDisk> disk;
    if (c.fullDisk) {
      disk.emplace(folder.toStdString(), ScratchDisk::Full);
      if (!disk->Available()) {
        std::cerr << "a full disk is not tried: " << disk->Why() << "\n";
        continue;
      }
    }
    ASSERT_NO_FATAL_FAILURE(start(!c.fullDisk));
    ASSERT_NO_FATAL_FAILURE(onTheContactSheet());
    if (disk) {
      ASSERT_TRUE(disk->Spoil());
    } else {
      // The photos' pictures (240 kB each) fit under it, the PDF of the page does not.
      const rlimit limit{512 * 1024, RLIM_INFINITY};
      ASSERT_EQ(::prlimit(pid_t(pid()), RLIMIT_FSIZE, &limit, nullptr), 0);
    }
    const QStringList before = held(folder);
    ASSERT_NO_FATAL_FAILURE(printTo(folder + "/page.pdf"));
    const QString message = "Message shown: The page could not be printed. The folder \"~/" +
                            QDir(home_.path()).relativeFilePath(folder) +
                            "\" could not be written: " + c.why + ".";
    ASSERT_TRUE(said(message)) << how();
    EXPECT_EQ(held(folder), before) << "what the print left";
    const xcb_window_t box = framed("Plumora Duvida");
    ASSERT_NE(box, 0u) << how();
    // For review, once its text is on the screen.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return painted(ScreenReading::OnScreen(ScreenReading::Geometry(box))); }, kWait));
    screenshot(c.fullDisk ? "full-disk" : "size-limit");
    ASSERT_TRUE(Typing::Keys(box, "Return"));
    ASSERT_NO_FATAL_FAILURE(quitCleanly());
  }
}

// Ctrl+Q as soon as a print of nine 24 MP photos has begun (their full-size
// pictures still to be read): the program waits for the print, its window
// answering meanwhile, then ends with status 0, the whole page in the file.
TEST_F(Printing, AQuitInTheFirstMomentsOfAPrintWritesTheWholePageFirst) {
  ASSERT_NO_FATAL_FAILURE(photos(6000, 4000));
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(onTheContactSheet());
  const QString pdf = path("Documents/sheet.pdf");
  ASSERT_NO_FATAL_FAILURE(printTo(pdf));
  ASSERT_TRUE(said("Progress shown: Printing...")) << how();
  ASSERT_TRUE(Typing::Keys(main_, "ctrl+q"));
  // The window takes events while the print goes on, or the print and the
  // quit after it are over already.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return program_->process.state() == QProcess::NotRunning ||
               WindowSystem::Answers(main_, 1000);
      },
      kWait))
      << "the window does not answer";
  ASSERT_TRUE(program_->process.state() == QProcess::NotRunning ||
              program_->process.waitForFinished(3 * kWait))
      << "the program is still running";
  expectCleanEnd();
  ASSERT_TRUE(QFile::exists(pdf)) << "the print was dropped\n" << how();
  const QString info = ScreenReading::Run("pdfinfo", {pdf});
  ASSERT_FALSE(info.isEmpty()) << "pdfinfo is missing or the file is no PDF";
  EXPECT_EQ(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1), "1");
  // pdfimages lists a header of two lines, then a line per image.
  const QStringList images =
      ScreenReading::Run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(images.size(), 2 + 9) << images.join('\n').toStdString();
}

// A photo of the set made unreadable once the page showed it, then Export's
// Save of the page: the file is written, and the page is drawn again with
// the eight photos left, as a print leaves such a photo out.
TEST_F(Printing, APhotoThatFailsAtTheExportLeavesTheSetAndThePage) {
  ASSERT_NO_FATAL_FAILURE(photos(300, 200));
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(onTheContactSheet());
  {
    QFile damaged(path("Pictures/4.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("no longer a picture");
  }
  ASSERT_TRUE(Typing::Keys(main_, "ctrl+shift+e"));
  const xcb_window_t exporting = framed("Export");
  ASSERT_NE(exporting, 0u) << how();
  ASSERT_TRUE(said("Export preview drawn")) << how();
  ASSERT_TRUE(Typing::Keys(exporting, "Return"));
  const xcb_window_t saveAs = framed("Save As");
  ASSERT_NE(saveAs, 0u) << how();
  const QString written = path("Documents/page.jpg");
  ASSERT_TRUE(Typing::Keys(saveAs, "ctrl+a"));
  ASSERT_TRUE(Typing::Text(saveAs, written));
  ASSERT_TRUE(Typing::Keys(saveAs, "Return"));
  ASSERT_TRUE(said("Export closed")) << how();
  EXPECT_TRUE(QFile::exists(written));
  EXPECT_TRUE(said("Layouts page drawn with 8 images")) << how();
  screenshot("left-out");
  ASSERT_NO_FATAL_FAILURE(quitCleanly());
}
