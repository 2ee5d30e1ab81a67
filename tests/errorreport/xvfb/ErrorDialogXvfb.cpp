// The real program on a real X server with openbox: an error raised by a
// menu command reaches the error dialog, which writes its report and lets the
// program go on, also when the report's file is a FIFO. A picture of the
// dialog is saved for review when PD_SCREENSHOT_DIR is set.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "tests/support/StartedProgram.h"

namespace {

// Windows xdotool finds, by its arguments.
QStringList windows(const QStringList& arguments) {
  QProcess p;
  p.start("xdotool", arguments);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The window the manager has made the active one, as xdotool names windows.
QString activeWindow() {
  const QStringList active = windows({"getactivewindow"});
  return active.isEmpty() ? QString() : active[0];
}

QRect geometryOf(const QString& window) {
  QProcess p;
  p.start("xdotool", {"getwindowgeometry", "--shell", window});
  p.waitForFinished(10000);
  QRect r;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    const QString value = line.section('=', 1);
    if (line.startsWith("X="))
      r.moveLeft(value.toInt());
    else if (line.startsWith("Y="))
      r.moveTop(value.toInt());
    else if (line.startsWith("WIDTH="))
      r.setWidth(value.toInt());
    else if (line.startsWith("HEIGHT="))
      r.setHeight(value.toInt());
  }
  return r;
}

// The program in a private home with a library preloaded that makes File >
// Page Setup... raise, started on a folder and driven to its error dialog.
class ErrorDialog : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    QDir().mkpath(home.filePath("Photos"));
    QDir().mkpath(home.filePath("Desktop"));
  }

  // Starts the program and waits until its start-up is over; the main window
  // is then the program's large one, the only one left. Every window seen
  // then is kept, so that none passes for the dialog.
  void start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      env.remove(name);
    // A runtime folder of its own: another run of the program on this machine
    // would take its start over.
    const QString runtime = home.filePath("run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("LD_PRELOAD", PD_THROWING_PAGE_SETUP);
    // Under AddressSanitizer the preloaded library comes before its runtime, and
    // allocations keep their whole stacks: Qt's frames have no frame pointers,
    // and the leak suppressions of Qt and Mesa name frames above them.
    env.insert("ASAN_OPTIONS",
               env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0:fast_unwind_on_malloc=0");
    QProcess& program = started.process;
    ASSERT_TRUE(started.Start(PD_PROGRAM, {home.filePath("Photos")}, env));
    ASSERT_TRUE(started.WaitForStartUp())
        << "the program "
        << (program.state() == QProcess::Running
                ? "runs"
                : "ended with " + std::to_string(program.exitCode()));
    byName = {
        "search", "--all",           "--onlyvisible", "--pid", QString::number(program.processId()),
        "--name", "^Plumora Duvida$"};
    for (const QString& w : windows(byName)) {
      seen.insert(w);
      if (geometryOf(w).width() >= 800)
        mainWindow = w;
    }
    ASSERT_FALSE(mainWindow.isEmpty()) << "no main window";
  }

  // File > Page Setup... by its keys, and the error dialog it brings: a new
  // window of the program's title, placed and framed by the manager, which
  // makes it the active window.
  void raiseTheError() {
    ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", mainWindow, "key",
                                            "--clearmodifiers", "ctrl+shift+p"}),
              0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (const QString& w : windows(byName))
            if (!seen.contains(w))
              dialog = w;
          return !dialog.isEmpty();
        },
        60000))
        << "no error dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeWindow() == dialog; }, 10000));
  }

  // Ignore: the dialog goes, the program stays and quits as usual.
  void ignoreAndQuit() {
    QProcess& program = started.process;
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "--clearmodifiers", "Escape"}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !windows(byName).contains(dialog); }, 10000));
    EXPECT_EQ(program.state(), QProcess::Running);
    ASSERT_EQ(QProcess::execute("xdotool", {"windowactivate", "--sync", mainWindow, "key",
                                            "--clearmodifiers", "ctrl+q"}),
              0);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  }

  QTemporaryDir home;
  StartedProgram started;
  QStringList byName;
  QString mainWindow;
  QSet<QString> seen;
  QString dialog;
};

TEST_F(ErrorDialog, AnErrorInAMenuCommandIsReportedAndTheProgramGoesOn) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(raiseTheError());
  const QRect where = geometryOf(dialog);
  EXPECT_GT(where.width(), 200);
  if (const char* dir = std::getenv("PD_SCREENSHOT_DIR"))
    QGuiApplication::primaryScreen()
        ->grabWindow(0, where.x() - 20, where.y() - 40, where.width() + 40, where.height() + 60)
        .save(QString::fromUtf8(dir) + "/error-dialog.png");

  QFile report(home.filePath("Desktop/Plumora Duvida Error Report.txt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return report.exists(); }, 10000));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(report.readAll());
  EXPECT_TRUE(text.contains("Message: (42) The printer settings could not be read\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("PageSetupDialog(PrinterSetup&)")) << text.toStdString();
  ASSERT_NO_FATAL_FAILURE(ignoreAndQuit());
}

// A FIFO in the report file's place is not written: the error is still told
// and the program goes on; the FIFO stays as it was.
TEST_F(ErrorDialog, AReportFileThatIsAFifoHoldsNothingUp) {
  const QString fifo = home.filePath("Desktop/Plumora Duvida Error Report.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(raiseTheError());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_NO_FATAL_FAILURE(ignoreAndQuit());
}

} // namespace
