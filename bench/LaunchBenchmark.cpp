// Launch to the first painted main window: the program against Debian's
// gthumb, each started the same way on the same empty folder with the same
// fresh home, one warm-up launch each and then five each, alternating. The
// window counts as painted once a capture of it is no longer one colour.
// Runs on an X server with a window manager (scripts/bench starts both);
// prints both medians and their ratio with its target.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr qint64 kGiveUpMs = 30000;
constexpr double kTarget = 0.5;
const char kFolderName[] = "pd-bench-empty";

// The id of a shown window of the process whose title names the folder; 0 while there is none.
WId windowOf(qint64 pid) {
  QProcess search;
  search.start("xdotool",
               {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", kFolderName});
  search.waitForFinished(5000);
  const QList<QByteArray> ids = search.readAllStandardOutput().split('\n');
  for (const QByteArray& id : ids)
    if (bool ok = false; !id.trimmed().isEmpty()) {
      const WId w = id.trimmed().toULongLong(&ok);
      if (ok)
        return w;
    }
  return 0;
}

bool painted(WId window) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
  if (shot.width() < 8 || shot.height() < 8)
    return false;
  const QRgb first = shot.pixel(0, 0);
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2)
      if (shot.pixel(x, y) != first)
        return true;
  return false;
}

// Milliseconds from the start to the first painted window; nullopt when none came.
std::optional<double> launch(const QString& program, const QStringList& args,
                             const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  p.start(program, args);
  if (!p.waitForStarted(kGiveUpMs))
    return std::nullopt;
  std::optional<double> ms;
  while (clock.elapsed() < kGiveUpMs && p.state() == QProcess::Running) {
    if (const WId w = windowOf(p.processId()); w && painted(w)) {
      ms = clock.nsecsElapsed() / 1e6;
      break;
    }
    QThread::msleep(2);
  }
  p.terminate();
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString ours = QCoreApplication::applicationDirPath() + "/plumora-duvida";
  const QString gthumb = QStandardPaths::findExecutable("gthumb");
  if (gthumb.isEmpty()) {
    std::printf("launch: gthumb is not installed\n");
    return 1;
  }
  QTemporaryDir home;
  const QString folder = home.path() + "/" + kFolderName;
  QDir().mkpath(folder);
  QDir().mkpath(home.path() + "/run");
  QFile::setPermissions(home.path() + "/run",
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/config");
  env.insert("XDG_DATA_HOME", home.path() + "/data");
  env.insert("XDG_CACHE_HOME", home.path() + "/cache");
  env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
  env.remove("DBUS_SESSION_BUS_ADDRESS");

  struct Side {
    const char* name;
    QString program;
    std::vector<double> ms;
  };
  Side sides[] = {{"plumora-duvida", ours, {}}, {"gthumb", gthumb, {}}};
  for (int run = 0; run <= kRuns; ++run)
    for (Side& s : sides) {
      const std::optional<double> ms = launch(s.program, {folder}, env);
      if (!ms) {
        std::printf("launch: %s showed no painted window\n", s.name);
        return 1;
      }
      if (run > 0) // the first launch of each warms the caches
        s.ms.push_back(*ms);
    }
  const double oursMs = median(sides[0].ms), peerMs = median(sides[1].ms);
  std::printf("%-34s %10s %10s %10s  %s\n", "launch to painted window", "ours ms", "gthumb ms",
              "ratio", "target");
  std::printf("%-34s %10.1f %10.1f %10.3f  (target <= %.2f) %s\n", "median of 5", oursMs, peerMs,
              oursMs / peerMs, kTarget, oursMs / peerMs <= kTarget ? "ok" : "ABOVE TARGET");
  return 0;
}
