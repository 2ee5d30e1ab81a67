#include "imagefiles/EncapsulatedPostScript.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "platform/framework/System.h"

namespace EncapsulatedPostScript {

namespace {

// Nothing larger is taken from Ghostscript's output.
constexpr qint64 kLargestOutput = 512ll << 20;

} // namespace

bool IsEPS(const std::string& head) {
  return head.rfind("%!PS", 0) == 0 || head.rfind("\xC5\xD0\xD3\xC6", 0) == 0;
}

std::string RenderPNG(const std::string& path) {
  const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (gs.isEmpty())
    return "";
  // An absolute path after -f can never be read as an option.
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  QProcess process;
  process.setProgram(gs);
  process.setArguments({QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                        QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                        QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"),
                        QStringLiteral("-sDEVICE=pngalpha"), QStringLiteral("-r72"),
                        QStringLiteral("-sOutputFile=-"), QStringLiteral("-f"), file});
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
    process.waitForReadyRead(static_cast<int>(std::min<qint64>(left, 200)));
    out += process.readAllStandardOutput();
    process.readAllStandardError();
  }
  out += process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return "";
  return out.toStdString();
}

} // namespace EncapsulatedPostScript
