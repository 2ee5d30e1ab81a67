#include "thumbnails/ThumbnailHelper.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "thumbnails/ThumbnailJob.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRequestMagic = 0x50445452; // "PDTR"
constexpr uint32_t kReplyMagic = 0x50445441;   // "PDTA"
constexpr uint32_t kLongestPath = 1 << 16;
constexpr int kLargestSide = 1 << 14;
constexpr std::chrono::milliseconds kStaleWait{250};

struct RequestHeader {
  uint32_t magic;
  uint32_t maxPixelSize;
  uint32_t flags; // ThumbnailHelper::Flags
  uint32_t pathBytes;
};
struct ReplyHeader {
  uint32_t magic;
  uint32_t made; // kNoPicture, kImage or kPacked
  int32_t format;
  int32_t width;
  int32_t height;
  int32_t bytesPerLine; // a packed thumbnail: its bytes
};
enum : uint32_t { kNoPicture = 0, kImage = 1, kPacked = 2 };
constexpr int32_t kLargestPacked = 1 << 24;

// The formats the reader's thumbnails come in; nothing else is accepted back.
bool knownFormat(int32_t f) {
  static constexpr std::array<QImage::Format, 9> kFormats = {
      QImage::Format_Grayscale8, QImage::Format_Grayscale16,          QImage::Format_RGB32,
      QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX64,
      QImage::Format_RGBA64,     QImage::Format_RGBX32FPx4,           QImage::Format_RGBA32FPx4};
  return std::any_of(kFormats.begin(), kFormats.end(), [f](QImage::Format k) { return k == f; });
}

// Moves all of size bytes with step (a read or a send), which may move fewer at a time.
template <class Step> bool whole(char* p, size_t size, Step step) {
  while (size > 0) {
    const ssize_t n = step(p, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

bool readAll(int fd, void* data, size_t size) {
  return whole(static_cast<char*>(data), size,
               [fd](char* p, size_t n) { return ::read(fd, p, n); });
}

bool writeAll(int fd, const void* data, size_t size) {
  return whole(const_cast<char*>(static_cast<const char*>(data)), size,
               [fd](char* p, size_t n) { return ::send(fd, p, n, MSG_NOSIGNAL); });
}

// Tests mark files whose reading the helper turns into a crash or a hang.
void testFault(const std::string& path) {
  if (!std::getenv("PD_THUMBNAILER_TEST_FAULTS"))
    return;
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.find("crash-here") != std::string::npos)
    std::abort();
  if (name.find("hang-here") != std::string::npos)
    for (;;)
      ::pause();
  if (name.find("slow-here") != std::string::npos)
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

std::string endedHow(int status) {
  if (WIFSIGNALED(status))
    return "the thumbnail helper ended with signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status))
    return "the thumbnail helper ended with status " + std::to_string(WEXITSTATUS(status));
  return "the thumbnail helper ended";
}

} // namespace

std::string ThumbnailHelper::DefaultProgram() {
  std::vector<char> self(4096);
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0)
    return "plumora-duvida-thumbnailer";
  std::string dir(self.data(), size_t(n));
  dir.resize(dir.rfind('/') + 1);
  return dir + "plumora-duvida-thumbnailer";
}

ThumbnailHelper::ThumbnailHelper(std::string program) : program_(std::move(program)) {}

ThumbnailHelper::~ThumbnailHelper() {
  End();
}

bool ThumbnailHelper::start(std::string& failure) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    failure = std::string("the thumbnail helper could not be started: ") + std::strerror(errno);
    return false;
  }
  int child = ends[1];
  if (child == kHelperSocket) {
    // A dup2 onto itself would keep the close-on-exec flag.
    child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, kHelperSocket + 1);
    ::close(ends[1]);
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, child, kHelperSocket);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string parent = "--parent=" + std::to_string(::getpid());
  std::vector<char*> args = {const_cast<char*>(program_.c_str()), const_cast<char*>(parent.c_str()),
                             nullptr};
  pid_t pid = -1;
  const int started =
      ::posix_spawn(&pid, program_.c_str(), &files, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  ::close(child);
  if (started != 0) {
    ::close(ends[0]);
    failure =
        "the thumbnail helper " + program_ + " could not be started: " + std::strerror(started);
    return false;
  }
  pid_ = pid;
  socket_ = ends[0];
  inFlight_ = false;
  return true;
}

bool ThumbnailHelper::Start() {
  std::string failure;
  return Running() || start(failure);
}

void ThumbnailHelper::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (socket_ >= 0)
    ::close(socket_);
  pid_ = -1;
  socket_ = -1;
  inFlight_ = false;
}

void ThumbnailHelper::End() {
  // A helper keeps nothing worth a goodbye: ended at once, so that the GUI
  // thread never waits for one still starting or busy with a file.
  kill();
}

ThumbnailHelper::Wait ThumbnailHelper::receive(void* data, size_t size, Clock::time_point deadline,
                                               const std::atomic<bool>* stop) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    if (stop && *stop)
      return Wait::kStopped;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0)
      return Wait::kTimedOut;
    pollfd fd{socket_, POLLIN, 0};
    const int ready = ::poll(&fd, 1, int(std::min<long long>(left, stop ? 10 : left)));
    if (ready < 0 && errno != EINTR)
      return Wait::kDead;
    if (ready <= 0)
      continue;
    const ssize_t n = ::recv(socket_, p, size, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
      continue;
    if (n <= 0)
      return Wait::kDead;
    p += n;
    size -= size_t(n);
  }
  return Wait::kDone;
}

ThumbnailHelper::Reply ThumbnailHelper::read(Clock::time_point deadline,
                                             const std::atomic<bool>* stop, Wait& wait) {
  Reply reply;
  ReplyHeader h{};
  wait = receive(&h, sizeof h, deadline, stop);
  if (wait != Wait::kDone)
    return reply;
  if (h.magic != kReplyMagic) {
    wait = Wait::kDead;
    return reply;
  }
  if (h.made == kNoPicture)
    return reply;
  if (h.width < 1 || h.height < 1 || h.width > kLargestSide || h.height > kLargestSide ||
      (h.made == kImage && !knownFormat(h.format)) ||
      (h.made == kPacked && (h.bytesPerLine < 1 || h.bytesPerLine > kLargestPacked)) ||
      (h.made != kImage && h.made != kPacked)) {
    wait = Wait::kDead;
    return reply;
  }
  if (h.made == kPacked) {
    QByteArray packed(h.bytesPerLine, Qt::Uninitialized);
    wait = receive(packed.data(), size_t(packed.size()), deadline, nullptr);
    if (wait != Wait::kDone)
      return reply;
    reply.outcome = Outcome::kMade;
    reply.packed = std::move(packed);
    reply.packedSize = QSize(h.width, h.height);
    return reply;
  }
  QImage image(h.width, h.height, QImage::Format(h.format));
  if (image.isNull() || image.bytesPerLine() != h.bytesPerLine) {
    wait = Wait::kDead;
    return reply;
  }
  // Past the header the rest of the answer follows at once, within the same limit.
  wait = receive(image.bits(), size_t(image.sizeInBytes()), deadline, nullptr);
  if (wait != Wait::kDone)
    return reply;
  reply.outcome = Outcome::kMade;
  reply.image = std::move(image);
  return reply;
}

ThumbnailHelper::Reply ThumbnailHelper::Make(const std::string& path, int maxPixelSize,
                                             std::chrono::milliseconds limit,
                                             const std::atomic<bool>& stop, uint32_t flags) {
  Reply reply;
  if (inFlight_) {
    // The answer to a request given up on: read and dropped when it comes
    // soon, else the helper still busy with it is replaced.
    Wait wait;
    read(std::min(sentAt_ + inFlightLimit_, Clock::now() + kStaleWait), &stop, wait);
    if (wait == Wait::kStopped) {
      reply.outcome = Outcome::kCancelled;
      return reply;
    }
    if (wait != Wait::kDone)
      kill();
    inFlight_ = false;
  }
  if (path.size() > kLongestPath) {
    reply.failure = "the path is too long";
    return reply;
  }
  RequestHeader h{kRequestMagic, uint32_t(std::clamp(maxPixelSize, 1, kLargestSide)),
                  flags & (kFromImageAlways | kPacked), uint32_t(path.size())};
  // A helper that ended while idle is started again once.
  bool sent = false;
  for (int attempt = 0; attempt < 2 && !sent; ++attempt) {
    if (!Running() && !start(reply.failure)) {
      reply.outcome = Outcome::kFailed;
      return reply;
    }
    sent = writeAll(socket_, &h, sizeof h) && writeAll(socket_, path.data(), path.size());
    if (!sent)
      kill();
  }
  if (!sent) {
    reply.outcome = Outcome::kFailed;
    reply.failure = "the thumbnail helper took no request";
    return reply;
  }
  inFlight_ = true;
  sentAt_ = Clock::now();
  inFlightLimit_ = limit;
  Wait wait;
  reply = read(sentAt_ + limit, &stop, wait);
  switch (wait) {
  case Wait::kDone:
    inFlight_ = false;
    break;
  case Wait::kStopped:
    reply.outcome = Outcome::kCancelled;
    break;
  case Wait::kTimedOut:
    kill();
    reply.outcome = Outcome::kFailed;
    reply.failure = "the thumbnail helper took longer than " + std::to_string(limit.count()) +
                    " ms and was ended";
    break;
  case Wait::kDead: {
    int status = 0;
    const pid_t pid = pid_;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    kill();
    reply.outcome = Outcome::kFailed;
    reply.failure = endedHow(status);
    break;
  }
  }
  return reply;
}

int ThumbnailHelper::Serve(int in, int out, pid_t parent) {
  // A helper outlives no program that started it, even one busy with a
  // file (the parent-death signal would follow the thread that started it).
  if (parent > 0) {
    if (::getppid() != parent)
      return 0;
    std::thread([parent] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (::getppid() != parent)
          std::_Exit(0);
      }
    }).detach();
  }
  // It yields a little to the program's GUI when every core is busy (the
  // browser runs one helper fewer than there are cores).
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, 0);
  if (errno == 0)
    ::setpriority(PRIO_PROCESS, 0, std::min(nice + 1, 19));
  for (;;) {
    RequestHeader h{};
    if (!readAll(in, &h, sizeof h))
      return 0;
    if (h.magic != kRequestMagic || h.pathBytes > kLongestPath)
      return 2;
    std::string path(h.pathBytes, '\0');
    if (!readAll(in, path.data(), path.size()))
      return 0;
    testFault(path);
    const QImage image =
        ThumbnailJob::Make(path, int(std::min<uint32_t>(h.maxPixelSize, kLargestSide)),
                           (h.flags & kFromImageAlways) != 0);
    ReplyHeader r{kReplyMagic, kNoPicture, 0, 0, 0, 0};
    const QByteArray packed = (h.flags & kPacked) ? ThumbnailJob::Pack(image) : QByteArray();
    if (!packed.isEmpty()) {
      r.made = kPacked;
      r.width = image.width();
      r.height = image.height();
      r.bytesPerLine = int32_t(packed.size());
    } else if (!image.isNull() && knownFormat(image.format())) {
      r.made = kImage;
      r.format = image.format();
      r.width = image.width();
      r.height = image.height();
      r.bytesPerLine = int32_t(image.bytesPerLine());
    }
    if (!writeAll(out, &r, sizeof r))
      return 0;
    if (r.made == kPacked && !writeAll(out, packed.constData(), size_t(packed.size())))
      return 0;
    if (r.made == kImage && !writeAll(out, image.constBits(), size_t(image.sizeInBytes())))
      return 0;
    // An idle helper holds no freed decoding memory: many may live at once.
    ::malloc_trim(0);
  }
}
