#include "thumbnails/ThumbnailHelper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <new>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/SharedPixels.h"
#include "thumbnails/ThumbnailJob.h"

extern char** environ;

namespace {

using Clock = ThumbnailHelper::Clock;
using Wait = ThumbnailHelper::Wait;
using Fault = ThumbnailHelper::Fault;
using Layout = PixelBuffer::Layout;

constexpr uint32_t kRequestMagic = 0x50445452; // "PDTR"
constexpr uint32_t kReplyMagic = 0x50445441;   // "PDTA"
constexpr uint32_t kLongestPath = 1 << 16;
constexpr int kLargestSide = 1 << 14;
// A decoded picture's sides; its bytes are bounded by PixelBuffer::MaxBytes.
constexpr int kLargestPictureSide = 1 << 20;
constexpr uint32_t kLongestFailure = 4096;
constexpr std::chrono::milliseconds kStaleWait{250};

enum : uint32_t { kThumbnailOfPath = 1, kPicture = 2, kReserve = 3, kList = 4 };
// A picture request's flags: which of the reader's two it asks for, and the
// thumbnail's options.
enum : uint32_t {
  kThumbnailWanted = 1,
  kFromImageIfAbsent = 2,
  kFromImageAlwaysOption = 4,
  kWithTransform = 8,
};

struct RequestHeader {
  uint32_t magic;
  uint32_t kind;
  uint32_t maxPixelSize;
  uint32_t flags; // ThumbnailHelper::Flags, or a picture's flags above
  int32_t index;
  uint32_t pathBytes; // the path (a picture's: its name) follows
  uint64_t memoryBytes;
  uint64_t blockBytes; // a reserve's memory file
};

enum : uint32_t { kNoPicture = 0, kImage = 1, kPacked = 2, kBlock = 3, kListing = 4 };
enum : uint32_t { kNoFault = 0, kOutOfMemory = 1 };
constexpr int32_t kLargestPacked = 1 << 24;
// The images a listing holds at most (the reader's own bound).
constexpr int32_t kLongestListing = 4096;

// One image of a listing, after the answer's failure text.
struct ListedImage {
  int32_t width;
  int32_t height;
  int32_t layout;
  int32_t status;
};

Layout layoutOf(int32_t v) {
  switch (Layout(v)) {
  case Layout::Gray8:
  case Layout::Gray16:
  case Layout::BGRX8:
  case Layout::BGRA8:
  case Layout::BGRA8Premultiplied:
  case Layout::RGBX16:
  case Layout::RGBA16:
  case Layout::RGBXF32:
  case Layout::RGBAF32:
    return Layout(v);
  case Layout::None:
    break;
  }
  return Layout::None;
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

// Receives what one recvmsg brings into p: the first descriptor that comes
// with it goes to fd (when fd is given and holds none yet), any other is
// closed.
ssize_t receiveSome(int socket, char* p, size_t n, int flags, int* fd) {
  iovec io{p, n};
  alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))];
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = control;
  m.msg_controllen = sizeof control;
  const ssize_t got = ::recvmsg(socket, &m, flags | MSG_CMSG_CLOEXEC);
  for (cmsghdr* c = CMSG_FIRSTHDR(&m); got > 0 && c; c = CMSG_NXTHDR(&m, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
      continue;
    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (size_t i = 0; i < count; ++i) {
      int received;
      std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof(int));
      if (fd && *fd < 0)
        *fd = received;
      else
        ::close(received);
    }
  }
  return got;
}

// Reads size bytes; the first descriptor that comes with them goes to fd.
bool readAll(int socket, void* data, size_t size, int* fd = nullptr) {
  return whole(static_cast<char*>(data), size,
               [socket, fd](char* p, size_t n) { return receiveSome(socket, p, n, 0, fd); });
}

// Sends the bytes, the descriptor (when one is given) with their first part.
bool writeAll(int socket, const void* data, size_t size, int fd = -1) {
  return whole(const_cast<char*>(static_cast<const char*>(data)), size,
               [socket, &fd](char* p, size_t n) {
                 iovec io{p, n};
                 alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
                 msghdr m{};
                 m.msg_iov = &io;
                 m.msg_iovlen = 1;
                 if (fd >= 0) {
                   m.msg_control = control;
                   m.msg_controllen = sizeof control;
                   cmsghdr* c = CMSG_FIRSTHDR(&m);
                   c->cmsg_level = SOL_SOCKET;
                   c->cmsg_type = SCM_RIGHTS;
                   c->cmsg_len = CMSG_LEN(sizeof(int));
                   std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
                 }
                 const ssize_t sent = ::sendmsg(socket, &m, MSG_NOSIGNAL);
                 if (sent > 0)
                   fd = -1;
                 return sent;
               });
}

std::atomic<bool> gAllocationRefused{false};

// Tests mark files whose reading the helper turns into a crash, a hang, a
// runaway allocation or a garbled answer.
void testFault(const std::string& path, int out) {
  if (!std::getenv("PD_THUMBNAILER_TEST_FAULTS"))
    return;
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.find("crash-here") != std::string::npos)
    std::abort();
  if (name.find("segv-here") != std::string::npos)
    std::raise(SIGSEGV);
  if (name.find("hang-here") != std::string::npos)
    for (;;)
      ::pause();
  if (name.find("slow-here") != std::string::npos)
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  if (name.find("hog-here") != std::string::npos) {
    // Takes memory a piece at a time until the bound refuses it.
    std::vector<std::unique_ptr<char[]>> pieces;
    for (;;) {
      pieces.emplace_back(new char[64 << 20]);
      std::memset(pieces.back().get(), 1, 64 << 20);
    }
  }
  if (name.find("garble-here") != std::string::npos) {
    const char junk[64] = "PDTA and then nothing that an answer holds";
    writeAll(out, junk, sizeof junk);
  }
}

std::string signalName(int signal) {
  const char* name = ::sigdescr_np(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
}

// What the helper noted of the signal that ended it: the signal, its code and
// the process that sent it (the kernel's own codes are above 0).
struct SignalNote {
  int32_t signal;
  int32_t code;
  int32_t sender;
  int32_t self;
};

int gNote = -1;
struct sigaction gBefore[NSIG];

void onEndingSignal(int signal, siginfo_t* info, void* context) {
  const int saved = errno;
  if (gNote >= 0) {
    const SignalNote note{signal, info ? info->si_code : 0, info ? int32_t(info->si_pid) : 0,
                          int32_t(::getpid())};
    const ssize_t written = ::write(gNote, &note, sizeof note);
    (void)written;
  }
  // A handler that was there before (a sanitizer's report) has its turn;
  // then the signal ends the process as it would have.
  const struct sigaction& before = gBefore[signal];
  if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction)
    before.sa_sigaction(signal, info, context);
  else if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
           before.sa_handler != SIG_IGN)
    before.sa_handler(signal);
  ::signal(signal, SIG_DFL);
  errno = saved;
  ::raise(signal);
}

// Whether what ended the process with pid (its wait status) came from
// outside: SIGKILL, which nothing the file does sends, or a signal whose note
// (read from fd, which has it at once or never) says another process sent
// it. A process's own kill or raise (abort) carries its own pid; a fault's
// code is the kernel's.
bool endedFromOutside(int status, int fd, pid_t pid) {
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
    return true;
  SignalNote note{};
  if (fd < 0 || ::read(fd, &note, sizeof note) != ssize_t(sizeof note))
    return false;
  // A handler before ours (a sanitizer's) may have ended it another way.
  return (!WIFSIGNALED(status) || note.signal == WTERMSIG(status)) && note.self == pid &&
         note.code <= 0 && note.sender != pid;
}

std::string endedHow(int status) {
  if (WIFSIGNALED(status))
    return "the image reader stopped with " + signalName(WTERMSIG(status)) +
           " while it read the file";
  if (WIFEXITED(status))
    return "the image reader ended with status " + std::to_string(WEXITSTATUS(status)) +
           " while it read the file";
  return "the image reader ended while it read the file";
}

std::string durationText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  if (ms % 1000 == 0)
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  return std::to_string(ms) + " ms";
}

std::string bytesText(uint64_t bytes) {
  char text[32];
  if (bytes >= (uint64_t(1) << 30))
    std::snprintf(text, sizeof text, "%.1f GB", double(bytes) / double(uint64_t(1) << 30));
  else
    std::snprintf(text, sizeof text, "%llu MB", (unsigned long long)(bytes >> 20));
  return text;
}

// The data the helper holds now (its heap and other private memory).
uint64_t dataBytes() {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (!status)
    return 0;
  char line[256];
  unsigned long long kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmData: %llu kB", &kb) == 1)
      break;
  std::fclose(status);
  return uint64_t(kb) << 10;
}

// Bounds what the helper may take for one request: its private memory (above
// what it held before the first, with room for the libraries a file loads)
// and the memory files its pictures go in.
void boundMemory(uint64_t bytes, uint64_t baseline) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer's shadow memory counts as data: no bound but the budget.
  (void)baseline;
#else
  constexpr uint64_t kLibraries = uint64_t(384) << 20;
  rlimit limit{};
  ::getrlimit(RLIMIT_DATA, &limit);
  limit.rlim_cur =
      bytes > 0
          ? rlim_t(std::min<uint64_t>(baseline + kLibraries + bytes, uint64_t(limit.rlim_max)))
          : limit.rlim_max;
  ::setrlimit(RLIMIT_DATA, &limit);
#endif
  SharedPixels::SetBudget(std::size_t(bytes));
  SharedPixels::TakeRefused();
  gAllocationRefused = false;
}

// What the helper answers for one picture request: the header, then the
// failure's words (the pixels' memory file goes with the header).
struct PictureAnswer {
  PixelBuffer pixels;
  ImageReader::Status status = ImageReader::StatusComplete;
  std::string failure;
  bool outOfMemory = false;
};

PictureAnswer readPicture(int fd, const std::string& name, int index, uint32_t flags,
                          int maxPixelSize) {
  PictureAnswer a;
  // A descriptor's path opens the same file for decoders that read by name.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  auto source = EncodedSource::FromDescriptor(fd, path, name);
  auto reader = source ? ImageReader::Open(source) : nullptr;
  if (!reader) {
    a.status = ImageReader::StatusInvalidData;
    a.failure = "the file can no longer be read";
    return a;
  }
  // A decode that reads the file (a TIFF's strips and tiles, OpenImageIO's
  // plug-ins) does not hold its whole bytes, which the reader's opening
  // read, beside its pixels.
  if (!(flags & kThumbnailWanted) && reader->decodesFromFile())
    source->dropBytes();
  try {
    if (flags & kThumbnailWanted) {
      ImageReader::ThumbnailOptions o;
      o.maxPixelSize = maxPixelSize;
      o.fromImageIfAbsent = flags & kFromImageIfAbsent;
      o.fromImageAlways = flags & kFromImageAlwaysOption;
      o.withTransform = flags & kWithTransform;
      a.pixels = reader->thumbnail(index, o);
    } else {
      a.pixels = reader->decode(index);
    }
    if (!a.pixels.isNull()) {
      a.pixels = SharedPixels::InMemoryFile(a.pixels);
      if (a.pixels.isNull())
        a.outOfMemory = true;
    }
  } catch (const std::bad_alloc&) {
    a.pixels = {};
    a.outOfMemory = true;
  }
  a.outOfMemory =
      a.outOfMemory ||
      (a.pixels.isNull() && (SharedPixels::TakeRefused() || gAllocationRefused.exchange(false)));
  if (a.pixels.isNull()) {
    a.status = reader->statusAt(index);
    a.failure = reader->failureAt(index);
  }
  return a;
}

// What a reader opened on the file lists: its images, or the file's status
// and reason.
struct Listing {
  std::vector<ListedImage> images;
  ImageReader::Status status = ImageReader::StatusComplete;
  std::string failure;
};

Listing listImages(int fd, const std::string& name) {
  Listing l;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  auto source = EncodedSource::FromDescriptor(fd, path, name);
  auto reader = source ? ImageReader::Open(std::move(source)) : nullptr;
  if (!reader) {
    l.status = ImageReader::StatusInvalidData;
    l.failure = "the file can no longer be read";
    return l;
  }
  for (int i = 0; i < std::min(reader->count(), int(kLongestListing)); ++i) {
    const std::optional<ImageReader::ImageHeader> header = reader->headerAt(i);
    l.images.push_back({header ? header->width : 0, header ? header->height : 0,
                        int32_t(header ? header->layout : Layout::None),
                        int32_t(reader->statusAt(i))});
  }
  if (l.images.empty()) {
    l.status = reader->status();
    l.failure = reader->failureAt(0);
  }
  return l;
}

} // namespace

struct ThumbnailHelper::ReplyHeader {
  uint32_t magic;
  uint32_t made; // kNoPicture, kImage (its memory file comes with the header) or kPacked
  int32_t layout;
  int32_t width;
  int32_t height;
  int32_t status;        // the reader's, for no picture
  int64_t bytesPerRow;   // a packed thumbnail: its bytes
  uint64_t offset;       // of the first row in the memory file
  uint32_t failureBytes; // the reader's reason follows
  uint32_t fault;
};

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

void ThumbnailHelper::NoteAllocationRefused() {
  gAllocationRefused = true;
}

bool ThumbnailHelper::FileCaused(Fault fault) {
  switch (fault) {
  case Fault::kNotStarted:
  case Fault::kEndedFromOutside:
  case Fault::kShortOfMemory:
    return false;
  case Fault::kNone:
  case Fault::kCrashed:
  case Fault::kTimedOut:
  case Fault::kOutOfMemory:
  case Fault::kGarbled:
    break;
  }
  return true;
}

uint64_t ThumbnailHelper::MachineAvailable() {
  FILE* info = std::fopen("/proc/meminfo", "re");
  if (!info)
    return UINT64_MAX;
  char line[256];
  unsigned long long kb = 0;
  bool found = false;
  while (!found && std::fgets(line, sizeof line, info))
    found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
  std::fclose(info);
  return found ? uint64_t(kb) << 10 : UINT64_MAX;
}

void ThumbnailHelper::NoteEndingSignals(int fd) {
  gNote = fd;
  // Every signal whose default ends the process, SIGKILL and SIGSTOP aside.
  for (int signal : {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                     SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                     SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS}) {
    struct sigaction a {};
    a.sa_sigaction = onEndingSignal;
    a.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&a.sa_mask);
    if (::sigaction(signal, nullptr, &gBefore[signal]) != 0 ||
        gBefore[signal].sa_handler == SIG_IGN)
      continue;
    ::sigaction(signal, &a, nullptr);
  }
}

ThumbnailHelper::Waiter ThumbnailHelper::Polling(const std::atomic<bool>* stop) {
  return [stop](int socket, Clock::time_point deadline) {
    for (;;) {
      if (stop && *stop)
        return Wait::kStopped;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0)
        return Wait::kTimedOut;
      pollfd fd{socket, POLLIN, 0};
      const int ready = ::poll(&fd, 1, int(std::min<long long>({left, stop ? 10 : left, 1 << 30})));
      if (ready < 0 && errno != EINTR)
        return Wait::kDead;
      if (ready > 0)
        return Wait::kDone;
    }
  };
}

bool ThumbnailHelper::start(std::string& failure) {
  int ends[2], note[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    failure = std::string("the image reader could not be started: ") + std::strerror(errno);
    return false;
  }
  if (::pipe2(note, O_CLOEXEC | O_NONBLOCK) != 0) {
    failure = std::string("the image reader could not be started: ") + std::strerror(errno);
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  // The child's ends above the numbers they take there: a dup2 onto itself
  // would keep the close-on-exec flag, and onto the other's would close it.
  const auto above = [](int fd) {
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, kHelperNote + 1);
    ::close(fd);
    return moved;
  };
  const int child = above(ends[1]), childNote = above(note[1]);
  if (child < 0 || childNote < 0) {
    failure = std::string("the image reader could not be started: ") + std::strerror(errno);
    for (int fd : {ends[0], note[0], child, childNote})
      if (fd >= 0)
        ::close(fd);
    return false;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, child, kHelperSocket);
  posix_spawn_file_actions_adddup2(&files, childNote, kHelperNote);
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
  std::string yield = "--yield";
  std::vector<char*> args = {const_cast<char*>(program_.c_str()),
                             const_cast<char*>(parent.c_str())};
  if (yieldsToTheGui)
    args.push_back(yield.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  const int started =
      ::posix_spawn(&pid, program_.c_str(), &files, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attributes);
  ::close(child);
  ::close(childNote);
  if (started != 0) {
    ::close(ends[0]);
    ::close(note[0]);
    failure = "the image reader " + program_ + " could not be started: " + std::strerror(started);
    return false;
  }
  pid_ = pid;
  socket_ = ends[0];
  note_ = note[0];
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
  if (note_ >= 0)
    ::close(note_);
  pid_ = -1;
  socket_ = -1;
  note_ = -1;
  inFlight_ = false;
  reserved_ = {};
}

void ThumbnailHelper::End() {
  // A helper keeps nothing worth a goodbye: ended at once, so that the GUI
  // thread never waits for one still starting or busy with a file.
  kill();
}

ThumbnailHelper::Wait ThumbnailHelper::receive(void* data, size_t size, Clock::time_point deadline,
                                               const Waiter& wait, int* fd) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const Wait ready = wait(socket_, deadline);
    if (ready != Wait::kDone)
      return ready;
    const ssize_t n = receiveSome(socket_, p, size, MSG_DONTWAIT, fd);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
      continue;
    if (n <= 0)
      return Wait::kDead;
    p += n;
    size -= size_t(n);
  }
  return Wait::kDone;
}

// A whole answer as it came, checked against what an answer may hold.
struct ThumbnailHelper::Answer {
  uint32_t made = kNoPicture;
  Layout layout = Layout::None;
  int width = 0, height = 0;
  std::ptrdiff_t bytesPerRow = 0;
  std::size_t offset = 0;
  ImageReader::Status status = ImageReader::StatusComplete;
  bool outOfMemory = false;
  std::string failure;
  QByteArray packed;
  std::vector<ImageReader::ContainedDecoder::Listed> listed;
  int fd = -1; // the pixels' memory file, the answer's to close
  ~Answer() {
    if (fd >= 0)
      ::close(fd);
  }
};

ThumbnailHelper::Wait ThumbnailHelper::answer(Answer& a, Clock::time_point deadline,
                                              const Waiter& wait) {
  garbled_ = false;
  ReplyHeader h{};
  Wait w = receive(&h, sizeof h, deadline, wait, &a.fd);
  if (w != Wait::kDone)
    return w;
  const bool picture = h.made == kImage;
  garbled_ = true;
  if (h.magic != kReplyMagic || h.failureBytes > kLongestFailure ||
      (h.made != kNoPicture && h.made != kImage && h.made != kPacked && h.made != kBlock &&
       h.made != kListing) ||
      (h.made == kListing && (h.width < 0 || h.width > kLongestListing)) ||
      (h.made == kBlock && a.fd < 0) ||
      ((h.made == kImage || h.made == kPacked) &&
       (h.width < 1 || h.height < 1 || h.width > kLargestPictureSide ||
        h.height > kLargestPictureSide)) ||
      (picture && (layoutOf(h.layout) == Layout::None || a.fd < 0 || h.bytesPerRow < 1)) ||
      (h.made == kPacked && (h.bytesPerRow < 1 || h.bytesPerRow > kLargestPacked)) ||
      h.status < ImageReader::StatusUnexpectedEOF || h.status > ImageReader::StatusComplete)
    return Wait::kDead;
  garbled_ = false;
  a.made = h.made;
  a.layout = layoutOf(h.layout);
  a.width = h.width;
  a.height = h.height;
  a.bytesPerRow = std::ptrdiff_t(h.bytesPerRow);
  a.offset = std::size_t(h.offset);
  a.status = ImageReader::Status(h.status);
  a.outOfMemory = h.fault == kOutOfMemory;
  // Past the header the rest of the answer follows at once, within the same limit.
  a.failure.assign(h.failureBytes, '\0');
  if (h.failureBytes > 0 &&
      (w = receive(a.failure.data(), h.failureBytes, deadline, wait)) != Wait::kDone)
    return w;
  if (h.made == kPacked) {
    a.packed = QByteArray(qsizetype(h.bytesPerRow), Qt::Uninitialized);
    w = receive(a.packed.data(), size_t(a.packed.size()), deadline, wait);
  }
  if (h.made == kListing && h.width > 0) {
    std::vector<ListedImage> images(std::size_t(h.width));
    if ((w = receive(images.data(), images.size() * sizeof(ListedImage), deadline, wait)) !=
        Wait::kDone)
      return w;
    for (const ListedImage& i : images) {
      const Layout layout = layoutOf(i.layout);
      garbled_ = (layout != Layout::None &&
                  (i.width < 1 || i.height < 1 || i.width > kLargestPictureSide ||
                   i.height > kLargestPictureSide)) ||
                 i.status < ImageReader::StatusUnexpectedEOF ||
                 i.status > ImageReader::StatusComplete;
      if (garbled_)
        return Wait::kDead;
      a.listed.push_back({{i.width, i.height, layout}, ImageReader::Status(i.status)});
    }
  }
  return w;
}

bool ThumbnailHelper::settle(const Waiter& wait) {
  if (!inFlight_)
    return true;
  // The answer to a request given up on: read and dropped when it comes
  // soon, else the helper still busy with it is replaced.
  const Clock::time_point soon = Clock::now() + kStaleWait;
  const Clock::time_point deadline =
      inFlightLimit_.count() > 0 ? std::min(sentAt_ + inFlightLimit_, soon) : soon;
  Answer dropped;
  const Wait w = answer(dropped, deadline, wait);
  if (w == Wait::kStopped)
    return false;
  if (w != Wait::kDone)
    kill();
  inFlight_ = false;
  return true;
}

bool ThumbnailHelper::send(const void* header, size_t headerSize, const std::string& path, int fd,
                           std::string& failure) {
  // A helper that ended while idle is started again once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!Running() && !start(failure))
      return false;
    if (writeAll(socket_, header, headerSize, fd) && writeAll(socket_, path.data(), path.size())) {
      inFlight_ = true;
      sentAt_ = Clock::now();
      return true;
    }
    kill();
  }
  failure = "the image reader took no request";
  return false;
}

void ThumbnailHelper::failed(Wait wait, std::chrono::milliseconds limit, Fault& fault,
                             std::string& failure) {
  if (wait == Wait::kTimedOut) {
    kill();
    fault = Fault::kTimedOut;
    failure = "the image reader took longer than " + durationText(limit) + " over it";
    return;
  }
  // Gone (its end of the connection closed), or an answer that makes no
  // sense: how the helper ended tells which.
  const bool nonsense = garbled_;
  int status = 0;
  bool ended = false;
  const pid_t pid = pid_;
  if (pid > 0) {
    // One that crashed is ending; one that answered nonsense is ended here.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(nonsense ? 0 : 2);
    for (;;) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      if (ended || Clock::now() >= giveUp)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) {
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  // A helper that something else ended (the system short of memory, a
  // user's kill) says nothing of the file.
  const bool outside = ended && !nonsense && endedFromOutside(status, note_, pid);
  pid_ = -1;
  kill();
  if (outside) {
    fault = Fault::kEndedFromOutside;
    failure = WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL
                  ? "the image reader was stopped from outside with " +
                        signalName(WTERMSIG(status)) + " while it read the file"
                  : endedHow(status);
  } else if (ended && !nonsense) {
    fault = Fault::kCrashed;
    failure = endedHow(status);
  } else {
    fault = Fault::kGarbled;
    failure = "the image reader gave an answer that makes no sense";
  }
}

ThumbnailHelper::Reply ThumbnailHelper::Make(const std::string& path, int maxPixelSize,
                                             std::chrono::milliseconds limit,
                                             const std::atomic<bool>& stop, uint32_t flags) {
  Reply reply;
  const Waiter wait = Polling(&stop);
  if (!settle(wait)) {
    reply.outcome = Outcome::kCancelled;
    return reply;
  }
  if (path.size() > kLongestPath) {
    reply.failure = "the path is too long";
    return reply;
  }
  const RequestHeader h{kRequestMagic,
                        kThumbnailOfPath,
                        uint32_t(std::clamp(maxPixelSize, 1, kLargestSide)),
                        flags & (kFromImageAlways | kPacked),
                        0,
                        uint32_t(path.size()),
                        memoryBytes,
                        0};
  if (!send(&h, sizeof h, path, -1, reply.failure)) {
    reply.outcome = Outcome::kFailed;
    reply.fault = Fault::kNotStarted;
    return reply;
  }
  inFlightLimit_ = limit;
  Answer a;
  const Wait w = answer(a, sentAt_ + limit, wait);
  if (w == Wait::kStopped) {
    reply.outcome = Outcome::kCancelled;
    return reply;
  }
  if (w == Wait::kDone && a.made == kPacked && a.width <= kLargestSide &&
      a.height <= kLargestSide) {
    inFlight_ = false;
    reply.outcome = Outcome::kMade;
    reply.packed = std::move(a.packed);
    reply.packedSize = QSize(a.width, a.height);
    return reply;
  }
  if (w == Wait::kDone && a.made == kImage && a.width <= kLargestSide && a.height <= kLargestSide) {
    std::string why;
    const PixelBuffer pixels = SharedPixels::Map(std::exchange(a.fd, -1), a.width, a.height,
                                                 a.layout, a.bytesPerRow, a.offset, why);
    if (!pixels.isNull()) {
      inFlight_ = false;
      reply.outcome = Outcome::kMade;
      reply.image = pixels.view();
      return reply;
    }
  }
  if (w == Wait::kDone && a.made == kNoPicture) {
    inFlight_ = false;
    return reply;
  }
  reply.outcome = Outcome::kFailed;
  garbled_ = garbled_ || w == Wait::kDone;
  failed(w == Wait::kDone ? Wait::kDead : w, limit, reply.fault, reply.failure);
  return reply;
}

ThumbnailHelper::Picture ThumbnailHelper::Read(const PictureRequest& request,
                                               std::chrono::milliseconds limit,
                                               const Waiter& wait) {
  return ask(false, request, limit, wait);
}

ThumbnailHelper::Picture ThumbnailHelper::List(const PictureRequest& request,
                                               std::chrono::milliseconds limit,
                                               const Waiter& wait) {
  return ask(true, request, limit, wait);
}

ThumbnailHelper::Picture ThumbnailHelper::ask(bool list, const PictureRequest& request,
                                              std::chrono::milliseconds limit, const Waiter& wait) {
  Picture picture;
  if (!settle(wait)) {
    picture.outcome = Outcome::kCancelled;
    return picture;
  }
  if (request.name.size() > kLongestPath || request.fd < 0) {
    picture.outcome = Outcome::kFailed;
    picture.fault = Fault::kNotStarted;
    picture.failure = request.fd < 0 ? "the file is not open" : "its path is too long";
    return picture;
  }
  uint32_t flags = 0;
  int maxPixelSize = 0;
  if (const ImageReader::ThumbnailOptions* t = list ? nullptr : request.thumbnail) {
    const auto flag = [](bool on, uint32_t bit) { return on ? bit : 0u; };
    flags = kThumbnailWanted | flag(t->fromImageIfAbsent, kFromImageIfAbsent) |
            flag(t->fromImageAlways, kFromImageAlwaysOption) |
            flag(t->withTransform, kWithTransform);
    maxPixelSize = std::clamp(t->maxPixelSize, 0, kLargestPictureSide);
  }
  const RequestHeader h{
      kRequestMagic,          list ? kList : kPicture,       uint32_t(maxPixelSize), flags,
      int32_t(request.index), uint32_t(request.name.size()), request.memoryBytes,    0};
  if (!send(&h, sizeof h, request.name, request.fd, picture.failure)) {
    picture.outcome = Outcome::kFailed;
    picture.fault = Fault::kNotStarted;
    return picture;
  }
  inFlightLimit_ = limit;
  const Clock::time_point deadline = limit.count() > 0 ? sentAt_ + limit : Clock::time_point::max();
  Answer a;
  const Wait w = answer(a, deadline, wait);
  if (w == Wait::kStopped) {
    picture.outcome = Outcome::kCancelled;
    return picture;
  }
  if (w == Wait::kDone && list && a.made == kListing) {
    inFlight_ = false;
    picture.outcome = Outcome::kMade;
    picture.images = std::move(a.listed);
    picture.status = a.status;
    picture.failure = std::move(a.failure);
    return picture;
  }
  if (w == Wait::kDone && !list && a.made == kImage) {
    std::string why;
    picture.pixels = SharedPixels::Map(std::exchange(a.fd, -1), a.width, a.height, a.layout,
                                       a.bytesPerRow, a.offset, why, &reserved_);
    if (!picture.pixels.isNull()) {
      inFlight_ = false;
      picture.outcome = Outcome::kMade;
      return picture;
    }
  }
  if (w == Wait::kDone && a.made == kNoPicture) {
    inFlight_ = false;
    if (a.outOfMemory) {
      picture.outcome = Outcome::kFailed;
      // Refused while the machine could not have given what the helper may
      // take: the machine's want, not the file's.
      const uint64_t available = machineAvailable ? machineAvailable() : UINT64_MAX;
      if (request.memoryBytes == 0 || available < request.memoryBytes) {
        picture.fault = Fault::kShortOfMemory;
        picture.failure =
            "the machine had too little memory free for it (" + bytesText(available) + ")";
        return picture;
      }
      picture.fault = Fault::kOutOfMemory;
      picture.failure = "its picture needs more memory than the " + bytesText(request.memoryBytes) +
                        " the image reader may take";
      return picture;
    }
    picture.status = a.status;
    picture.failure = std::move(a.failure);
    return picture;
  }
  picture.outcome = Outcome::kFailed;
  garbled_ = garbled_ || w == Wait::kDone;
  failed(w == Wait::kDone ? Wait::kDead : w, limit, picture.fault, picture.failure);
  return picture;
}

bool ThumbnailHelper::Reserve(std::size_t bytes, std::chrono::milliseconds limit) {
  const Waiter wait = Polling(nullptr);
  if (!settle(wait) || bytes == 0)
    return false;
  const RequestHeader h{kRequestMagic, kReserve, 0, 0, 0, 0, 0, uint64_t(bytes)};
  std::string failure;
  if (!send(&h, sizeof h, std::string(), -1, failure))
    return false;
  inFlightLimit_ = limit;
  Answer a;
  const Wait w = answer(a, sentAt_ + limit, wait);
  if (w != Wait::kDone || a.made != kBlock) {
    // A helper that could not make it goes; the next read starts another.
    Fault fault;
    garbled_ = garbled_ || w == Wait::kDone;
    failed(w == Wait::kDone ? Wait::kDead : w, limit, fault, failure);
    return false;
  }
  inFlight_ = false;
  std::string why;
  reserved_ = SharedPixels::MapWhole(std::exchange(a.fd, -1), why);
  return bool(reserved_.at);
}

int ThumbnailHelper::Serve(int in, int out, pid_t parent, bool yield) {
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
  // A thumbnail helper yields a little to the program's GUI when every core
  // is busy (the browser runs one helper fewer than there are cores).
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, 0);
  if (yield && errno == 0)
    ::setpriority(PRIO_PROCESS, 0, std::min(nice + 1, 19));
  // Pictures are decoded straight into what is handed over.
  SharedPixels::UseForLargeBuffers();
  const uint64_t baseline = dataBytes();
  for (;;) {
    RequestHeader h{};
    int fd = -1;
    if (!readAll(in, &h, sizeof h, &fd))
      return 0;
    if (h.magic != kRequestMagic || h.pathBytes > kLongestPath ||
        (h.kind != kThumbnailOfPath && h.kind != kPicture && h.kind != kReserve &&
         h.kind != kList) ||
        ((h.kind == kPicture || h.kind == kList) && fd < 0))
      return 2;
    std::string path(h.pathBytes, '\0');
    if (!readAll(in, path.data(), path.size()))
      return 0;
    boundMemory(h.memoryBytes, baseline);
    ReplyHeader r{kReplyMagic, kNoPicture, 0, 0, 0, ImageReader::StatusComplete, 0, 0, 0, kNoFault};
    PixelBuffer pixels;
    QImage image;
    QByteArray packed;
    std::string failure;
    std::vector<ListedImage> listed;
    int memoryFile = -1;
    try {
      testFault(path, out);
      if (h.kind == kList) {
        Listing l = listImages(std::exchange(fd, -1), path);
        r.made = kListing;
        r.width = int32_t(l.images.size());
        r.status = l.status;
        failure = l.failure.substr(0, kLongestFailure);
        listed = std::move(l.images);
      } else if (h.kind == kReserve) {
        memoryFile = SharedPixels::Reserve(std::size_t(std::min<uint64_t>(
            h.blockBytes, uint64_t(PixelBuffer::MaxBytes) + (uint64_t(1) << 20))));
        r.made = memoryFile >= 0 ? kBlock : kNoPicture;
      } else if (h.kind == kPicture) {
        PictureAnswer a = readPicture(std::exchange(fd, -1), path, h.index, h.flags,
                                      int(std::min<uint32_t>(h.maxPixelSize, kLargestPictureSide)));
        pixels = std::move(a.pixels);
        r.status = a.status;
        failure = a.failure.substr(0, kLongestFailure);
        r.fault = a.outOfMemory ? kOutOfMemory : kNoFault;
      } else {
        image = ThumbnailJob::Make(path, int(std::min<uint32_t>(h.maxPixelSize, kLargestSide)),
                                   (h.flags & kFromImageAlways) != 0);
        packed = (h.flags & kPacked) ? ThumbnailJob::Pack(image) : QByteArray();
        if (packed.isEmpty() && !image.isNull())
          pixels = SharedPixels::InMemoryFile(PixelBuffer::FromQImage(image));
      }
    } catch (const std::bad_alloc&) {
      // What a decoder took past the bound is given back as it unwinds.
      pixels = {};
      image = {};
      packed.clear();
      listed.clear();
      r.made = kNoPicture;
      r.width = 0;
      r.status = ImageReader::StatusInvalidData;
      r.fault = kOutOfMemory;
    }
    if (fd >= 0)
      ::close(fd);
    std::size_t offset = 0, size = 0;
    if (!packed.isEmpty()) {
      r.made = kPacked;
      r.width = image.width();
      r.height = image.height();
      r.bytesPerRow = packed.size();
    } else if (!pixels.isNull() && SharedPixels::Find(pixels, memoryFile, offset, size)) {
      r.made = kImage;
      r.layout = int32_t(pixels.layout());
      r.width = pixels.width();
      r.height = pixels.height();
      r.bytesPerRow = pixels.bytesPerRow();
      r.offset = offset;
    }
    r.failureBytes = uint32_t(failure.size());
    if (!writeAll(out, &r, sizeof r, memoryFile) ||
        !writeAll(out, failure.data(), failure.size()) ||
        (r.made == kPacked && !writeAll(out, packed.constData(), size_t(packed.size()))) ||
        (r.made == kListing && !listed.empty() &&
         !writeAll(out, listed.data(), listed.size() * sizeof(ListedImage))))
      return 0;
    pixels = {};
    image = {};
    // An idle helper holds no freed decoding memory: many may live at once.
    ::malloc_trim(0);
  }
}
