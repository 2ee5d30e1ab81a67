#include "platform/shell/Programs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/framework/Date.h"
#include "platform/framework/SpecialFolder.h"

namespace {

QStringList toList(const std::vector<std::string>& args) {
  QStringList out;
  for (const std::string& a : args)
    out << QString::fromStdString(a);
  return out;
}

// The nearest existing folder at or above path.
std::string existingAbove(std::string path) {
  struct stat st {};
  while (!path.empty() && stat(path.c_str(), &st) != 0) {
    const size_t slash = path.find_last_of('/');
    path = slash == 0 ? "/" : path.substr(0, slash == std::string::npos ? 0 : slash);
  }
  return path.empty() ? "/" : path;
}

dev_t deviceOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

// The top folder of the file system path lies on.
std::string topOf(const std::string& path) {
  const dev_t dev = deviceOf(path);
  std::string top = path;
  while (top != "/") {
    const size_t slash = top.find_last_of('/');
    const std::string up = slash == 0 ? "/" : top.substr(0, slash);
    if (deviceOf(up) != dev)
      break;
    top = up;
  }
  return top;
}

// Makes dir with mode 0700 unless it exists as a folder (not a link).
bool ensureFolder(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) == 0)
    return true;
  struct stat st {};
  return errno == EEXIST && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves path into the trash folder trash (holding files/ and info/) under name.
int moveInto(const std::string& trash, const std::string& path, const std::string& name,
             const std::string& originalPath, const Date& when) {
  if (!ensureFolder(trash) || !ensureFolder(trash + "/files") || !ensureFolder(trash + "/info"))
    return EACCES;
  const std::string info = trash + "/info/" + name + ".trashinfo";
  const std::string target = trash + "/files/" + name;
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0)
    return EEXIST;
  // The info file reserves the name.
  const int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return errno;
  const std::string text =
      "[Trash Info]\nPath=" +
      QUrl::toPercentEncoding(QString::fromStdString(originalPath), "/").toStdString() +
      "\nDeletionDate=" + when.SQLDate() + "T" + when.SQLDateTime().substr(11) + "\n";
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!written) {
    unlink(info.c_str());
    return EIO;
  }
  if (rename(path.c_str(), target.c_str()) != 0) {
    const int e = errno;
    unlink(info.c_str());
    return e;
  }
  return 0;
}

} // namespace

std::string Programs::Find(const std::string& name) {
  return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

Programs::Result Programs::Run(const std::string& program, const std::vector<std::string>& args) {
  Result r;
  QProcess p;
  p.setProgram(QString::fromStdString(program));
  p.setArguments(toList(args));
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start();
  if (!p.waitForStarted())
    return r;
  r.started = true;
  p.closeWriteChannel();
  p.waitForFinished(-1);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.output = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
  return r;
}

Programs::Result Programs::Run(const std::string& program, const std::vector<std::string>& args,
                               const Limits& limits) {
  Result r;
  QProcess p;
  p.setProgram(QString::fromStdString(program));
  p.setArguments(toList(args));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const std::string& name : limits.unsetEnvironment)
    environment.remove(QString::fromStdString(name));
  for (const auto& [name, value] : limits.environment)
    environment.insert(QString::fromStdString(name), QString::fromStdString(value));
  p.setProcessEnvironment(environment);
  if (!limits.workingDirectory.empty())
    p.setWorkingDirectory(QString::fromStdString(limits.workingDirectory));
  p.setStandardInputFile(QProcess::nullDevice());
  // One pipe for both: whatever it prints is read as it comes, never piled up.
  p.setProcessChannelMode(QProcess::MergedChannels);
  const uint64_t memory = limits.memoryBytes, files = limits.fileBytes;
  // Processor seconds a little past the time limit: a program that spins
  // ends even when nobody is left to end it.
  const rlim_t seconds =
      limits.time.count() > 0 ? rlim_t(limits.time.count() / 1000 + 5) : RLIM_INFINITY;
  const pid_t parent = getpid();
  // In the child between fork and exec: system calls only.
  p.setChildProcessModifier([memory, files, seconds, parent] {
    // The run ends with the process that started it (a killed program leaves
    // no Ghostscript behind).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(127);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    if (seconds != RLIM_INFINITY) {
      const rlimit cpu{seconds, seconds + 1};
      setrlimit(RLIMIT_CPU, &cpu);
    }
    if (memory > 0) {
      const rlimit m{rlim_t(memory), rlim_t(memory)};
      setrlimit(RLIMIT_AS, &m);
    }
    if (files > 0) {
      const rlimit f{rlim_t(files), rlim_t(files)};
      setrlimit(RLIMIT_FSIZE, &f);
    }
  });
  p.start(QIODevice::ReadOnly);
  if (!p.waitForStarted())
    return r;
  r.started = true;
  const QDeadlineTimer deadline = limits.time.count() > 0 ? QDeadlineTimer(limits.time.count())
                                                          : QDeadlineTimer(QDeadlineTimer::Forever);
  auto keep = [&r](const QByteArray& bytes) {
    if (r.output.size() < kKeptOutputBytes)
      r.output.append(bytes.constData(), std::min<std::size_t>(std::size_t(bytes.size()),
                                                               kKeptOutputBytes - r.output.size()));
  };
  const QCoreApplication* app = QCoreApplication::instance();
  if (limits.keepWindowsPainted && app && QThread::currentThread() == app->thread()) {
    // The wait is the GUI loop's own: paints and the window manager's pings
    // are answered, input is held back until the program has ended.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    // Never before the limit the caller states (a coarse timer may be early).
    limit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop,
                     [&] { keep(p.readAllStandardOutput()); });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
      r.timedOut = true;
      p.kill();
    });
    if (limits.time.count() > 0)
      limit.start(limits.time);
    if (p.state() != QProcess::NotRunning)
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished();
    }
  }
  while (p.state() != QProcess::NotRunning) {
    if (deadline.hasExpired()) {
      p.kill();
      p.waitForFinished();
      r.timedOut = true;
      break;
    }
    p.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 200)));
    keep(p.readAllStandardOutput());
  }
  keep(p.readAllStandardOutput());
  r.exitCode = !r.timedOut && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

bool Programs::Start(const std::string& program, const std::vector<std::string>& args) {
  return QProcess::startDetached(QString::fromStdString(program), toList(args));
}

void Programs::StartThen(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds settle,
                         std::function<void(const Outcome&)> done) {
  // Owned by the application until it has ended: a mail program may stay open.
  auto* p = new QProcess(QCoreApplication::instance());
  auto told = std::make_shared<bool>(false);
  auto output = std::make_shared<QByteArray>();
  const auto tell = [told, done](const Outcome& outcome) {
    if (!std::exchange(*told, true) && done)
      done(outcome);
  };
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->setStandardInputFile(QProcess::nullDevice());
  QObject::connect(p, &QProcess::readyRead, p, [p, output] {
    // Only the end is kept: its last line says why.
    output->append(p->readAll());
    if (output->size() > 4096)
      output->remove(0, output->size() - 4096);
  });
  QObject::connect(
      p, &QProcess::finished, p, [p, output, tell](int code, QProcess::ExitStatus how) {
        output->append(p->readAll());
        Outcome o;
        o.started = true;
        o.exitCode = how == QProcess::NormalExit ? code : -1;
        o.ran = o.exitCode == 0;
        const QList<QByteArray> lines = output->trimmed().split('\n');
        o.lastLine = lines.isEmpty() ? std::string() : lines.back().trimmed().toStdString();
        tell(o);
        p->deleteLater();
      });
  QObject::connect(p, &QProcess::errorOccurred, p, [p, tell](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart)
      return;
    tell(Outcome{});
    p->deleteLater();
  });
  QTimer::singleShot(settle, p, [p, tell] {
    if (p->state() == QProcess::Running)
      tell(Outcome{true, true, -1, {}});
  });
  p->start(QString::fromStdString(program), toList(args));
}

bool Trash::MoveToTrash(const std::string& path) {
  return QFile::moveToTrash(QString::fromStdString(path));
}

int Trash::MoveToTrashAs(const std::string& path, const std::string& name,
                         const std::string& originalPath, const Date& when) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
    return EINVAL;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0)
    return errno;
  const std::string home = SpecialFolder::ApplicationData()->NativePath() + "/Trash";
  if (deviceOf(existingAbove(home)) == st.st_dev) {
    QDir().mkpath(QString::fromStdString(home));
    return moveInto(home, path, name, originalPath, when);
  }
  const std::string top = topOf(path);
  return moveInto((top == "/" ? "" : top) + "/.Trash-" + std::to_string(getuid()), path, name,
                  originalPath, when);
}
