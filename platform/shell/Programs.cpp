#include "platform/shell/Programs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Starts program in a session of its own, so that neither our end nor the
// hang-up or Ctrl+C of the terminal we were started from ends it. Its input
// is /dev/null; its output goes to the terminal we print to, if we do, else
// nowhere: never to a pipe of ours, which would close with us. Its signals
// are the defaults. Its process id, or -1 when it could not be run.
pid_t startInOwnSession(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&files);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
    if (!isatty(fd))
      posix_spawn_file_actions_addopen(&files, fd, "/dev/null", O_WRONLY, 0);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return error == 0 ? pid : -1;
}

// Watches a program started by startInOwnSession until it ends, reaps it
// and tells ended its wait status. It belongs to the application object:
// the program goes on when we end (and is reaped by whoever inherits it).
class EndWatch : public QObject {
public:
  EndWatch(pid_t pid, std::function<void(int)> ended)
      : QObject(QCoreApplication::instance()), pid_(pid), ended_(std::move(ended)) {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
      pidfd_ = fd;
      notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
      connect(notifier_.get(), &QSocketNotifier::activated, this, &EndWatch::look);
    } else {
      // A kernel without process descriptors: asked now and then.
      connect(&poll_, &QTimer::timeout, this, &EndWatch::look);
      poll_.start(200);
    }
  }
  ~EndWatch() override {
    notifier_.reset();
    if (pidfd_ >= 0)
      close(pidfd_);
  }

private:
  void look() {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0)
      return;
    if (notifier_)
      notifier_->setEnabled(false);
    poll_.stop();
    if (r == pid_ && ended_)
      ended_(status);
    deleteLater();
  }

  pid_t pid_;
  int pidfd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer poll_;
  std::function<void(int)> ended_;
};

// Watches the started program from the GUI thread; without an application
// object, whose event loop it needs, the program is reaped by whoever
// inherits it.
void reapWhenEnded(pid_t pid, std::function<void(int)> ended) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return;
  if (QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, [pid, ended] { new EndWatch(pid, ended); });
    return;
  }
  new EndWatch(pid, std::move(ended));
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
  const pid_t pid = startInOwnSession(program, args);
  if (pid > 0)
    reapWhenEnded(pid, nullptr);
  return pid > 0;
}

void Programs::StartThen(const std::string& program, const std::vector<std::string>& args,
                         std::function<void(const Outcome&)> done) {
  const pid_t pid = startInOwnSession(program, args);
  if (pid <= 0) {
    // Told from the event loop, as every other outcome.
    QTimer::singleShot(0, qApp, [done] {
      if (done)
        done(Outcome{});
    });
    return;
  }
  reapWhenEnded(pid, [done](int status) {
    Outcome o;
    o.started = true;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.ran = o.exitCode == 0;
    if (done)
      done(o);
  });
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
