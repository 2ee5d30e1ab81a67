/*
 * Recognises EPS data by its first bytes and renders the first page by running Ghostscript as a
 * child process. The image comes back through the child's standard output, collected by a polling
 * loop that also enforces the time and size limits. Each failure gives an empty string, never a
 * partial image.
 */
#include "imagefiles/EncapsulatedPostScript.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

namespace EncapsulatedPostScript {

namespace {

// Nothing larger is taken from Ghostscript's output.
constexpr qint64 kLargestOutput = 512ll << 20;

} // namespace

bool IsEPS(const std::string& head) {
  // rfind from position 0 can match only at the start, so the rest of the data is not searched.
  return head.rfind("%!PS", 0) == 0 || head.rfind("\xC5\xD0\xD3\xC6", 0) == 0;
}

std::string RenderPNG(const std::string& path) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty())
    return "";
  // An absolute path after -f can never be read as an option.
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  // Ghostscript's safe mode still lets a file delete and write files in the
  // temporary folder, so it gets one of its own, empty, removed afterwards.
  const FolderItemRef temporary = SpecialFolder::Temporary();
  if (!temporary)
    return "";
  QTemporaryDir scratch(
      QString::fromStdString((temporary->path() / "ghostscript-XXXXXX").string()));
  if (!scratch.isValid())
    return "";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"TMPDIR", "TEMP", "TMP"})
    environment.insert(QString::fromLatin1(name), scratch.path());
  // Declared after scratch and so destroyed before it: the process is gone when its folder is
  // removed.
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(scratch.path());
  process.setProgram(gs);
  // The image goes to standard output, so -q is needed to keep messages out of its bytes. At 72
  // dots per inch a point becomes a pixel: a box 200 points wide gives 200 pixels.
  process.setArguments({QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                        QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                        QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"),
                        QStringLiteral("-sDEVICE=pngalpha"), QStringLiteral("-r72"),
                        QStringLiteral("-sOutputFile=-"), QStringLiteral("-f"), file});
  // A program that reads its input meets the end at once instead of waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(5000))
    return "";
  QByteArray out;
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning) {
    const qint64 left = kTimeLimitSeconds * 1000ll - clock.elapsed();
    if (left <= 0 || out.size() > kLargestOutput) {
      process.kill();
      process.waitForFinished(2000);
      System::DebugLog("Ghostscript did not finish rendering " + path);
      return "";
    }
    // Waits at most 200 ms, so the limits are tested again even when no output comes.
    process.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 200)));
    out += process.readAllStandardOutput();
    // Read and dropped, so that error text does not pile up in memory.
    process.readAllStandardError();
  }
  // Picks up what arrived between the last read and the exit.
  out += process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return "";
  return out.toStdString();
}

} // namespace EncapsulatedPostScript
