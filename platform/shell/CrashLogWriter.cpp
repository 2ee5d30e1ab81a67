#include "platform/shell/CrashLogWriter.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/utsname.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

#include "platform/framework/CivilCalendar.h"
#include "platform/framework/ElfSymbols.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/SystemFiles.h"

namespace {

// Everything the handler needs is prepared here at install, in fixed buffers.
constexpr size_t kText = 1024;
constexpr int kMaxFrames = 128;
constexpr size_t kMapsBytes = 1 << 20;
constexpr int kMaxImages = 512;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};

char gFolder[4096];
char gProduct[kText];
char gExecutable[4096];
char gVersion[kText];
char gCodeType[kText];
char gOSVersion[kText];
char gMaps[kMapsBytes];
alignas(16) char gAltStack[64 * 1024];
volatile sig_atomic_t gHandling = 0;

void copy(char* to, size_t size, const std::string& from) {
  const size_t n = from.size() < size - 1 ? from.size() : size - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// v in decimal, with leading zeros up to width (at most 24), into d; its length.
size_t digits(char* d, unsigned long long v, int width) {
  char rev[24];
  int n = 0;
  do {
    rev[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v);
  size_t len = 0;
  for (int i = n; i < width && i < 24; ++i)
    d[len++] = '0';
  while (n)
    d[len++] = rev[--n];
  d[len] = '\0';
  return len;
}

// An output buffer written out whenever it fills: no allocation.
class Out {
public:
  explicit Out(int fd) : fd_(fd) {}
  ~Out() { flush(); }
  void text(const char* s) { bytes(s, std::strlen(s)); }
  void bytes(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (used_ == sizeof buf_)
        flush();
      buf_[used_++] = s[i];
    }
  }
  void decimal(unsigned long long v, int width = 0) {
    char d[32];
    bytes(d, digits(d, v, width));
  }
  void hex(unsigned long long v, int width) {
    static const char hexDigits[] = "0123456789abcdef";
    char d[16];
    for (int i = 15; i >= 0; --i, v >>= 4)
      d[i] = hexDigits[v & 15];
    int first = 0;
    while (first < 16 - width && d[first] == '0')
      ++first;
    text("0x");
    bytes(d + first, static_cast<size_t>(16 - first));
  }
  // s padded with blanks to width.
  void padded(const char* s, size_t width) {
    text(s);
    for (size_t n = std::strlen(s); n < width; ++n)
      text(" ");
  }
  void flush() {
    size_t done = 0;
    while (done < used_) {
      const ssize_t w = ::write(fd_, buf_ + done, used_ - done);
      if (w <= 0)
        break;
      done += static_cast<size_t>(w);
    }
    used_ = 0;
  }

private:
  int fd_;
  char buf_[4096];
  size_t used_ = 0;
};

struct Stamp {
  int year;
  unsigned month, day, hour, minute, second;
};

Stamp now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  const long long s = t.tv_sec;
  Stamp st{};
  int64_t year = 0;
  civilFromDays(s / 86400, year, st.month, st.day);
  st.year = static_cast<int>(year);
  const long long r = s % 86400;
  st.hour = static_cast<unsigned>(r / 3600);
  st.minute = static_cast<unsigned>(r / 60 % 60);
  st.second = static_cast<unsigned>(r % 60);
  return st;
}

// One file mapping of /proc/self/maps.
struct Image {
  unsigned long long start, end;
  const char* path; // inside gMaps, NUL-ended
};
Image gImages[kMaxImages];

unsigned long long readHex(const char*& p) {
  unsigned long long v = 0;
  while (true) {
    const char c = *p;
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0)
      return v;
    v = v * 16 + static_cast<unsigned>(digit);
    ++p;
  }
}

// The file-backed mappings, one per file, from its first to its last byte.
int readImages() {
  const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return 0;
  size_t used = 0;
  while (used < kMapsBytes - 1) {
    const ssize_t r = ::read(fd, gMaps + used, kMapsBytes - 1 - used);
    if (r <= 0)
      break;
    used += static_cast<size_t>(r);
  }
  ::close(fd);
  gMaps[used] = '\0';
  int count = 0;
  char* line = gMaps;
  while (*line && count < kMaxImages) {
    char* next = std::strchr(line, '\n');
    if (next)
      *next = '\0';
    const char* p = line;
    const unsigned long long start = readHex(p);
    if (*p == '-')
      ++p;
    const unsigned long long end = readHex(p);
    // The path is the first "/" after the five fields.
    char* path = std::strchr(line, '/');
    if (path) {
      int i = 0;
      while (i < count && std::strcmp(gImages[i].path, path) != 0)
        ++i;
      if (i == count)
        gImages[count++] = {start, end, path};
      else if (end > gImages[i].end)
        gImages[i].end = end;
    }
    if (!next)
      break;
    line = next + 1;
  }
  return count;
}

char gSymbol[256];
ElfSymbols::Scratch gScratch;

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool isSystemImage(const char* path) {
  return std::strncmp(path, "/usr/", 5) == 0 || std::strncmp(path, "/lib", 4) == 0;
}

const char* signalName(int sig) {
  switch (sig) {
  case SIGSEGV:
    return "SIGSEGV";
  case SIGBUS:
    return "SIGBUS";
  case SIGILL:
    return "SIGILL";
  case SIGFPE:
    return "SIGFPE";
  case SIGABRT:
    return "SIGABRT";
  case SIGTRAP:
    return "SIGTRAP";
  case SIGSYS:
    return "SIGSYS";
  }
  return "SIGNAL";
}

const char* codeName(int sig, int code) {
  if (code <= 0)
    return code == SI_USER ? "SI_USER" : code == SI_TKILL ? "SI_TKILL" : "SI_QUEUE";
  if (sig == SIGSEGV)
    return code == SEGV_MAPERR ? "SEGV_MAPERR" : code == SEGV_ACCERR ? "SEGV_ACCERR" : "SEGV";
  if (sig == SIGBUS)
    return code == BUS_ADRALN ? "BUS_ADRALN" : code == BUS_ADRERR ? "BUS_ADRERR" : "BUS";
  if (sig == SIGFPE)
    return code == FPE_INTDIV ? "FPE_INTDIV" : code == FPE_FLTDIV ? "FPE_FLTDIV" : "FPE";
  if (sig == SIGILL)
    return code == ILL_ILLOPC ? "ILL_ILLOPC" : "ILL";
  return "CODE";
}

void* faultAddress(void* context) {
  const auto* uc = static_cast<const ucontext_t*>(context);
  if (!uc)
    return nullptr;
#if defined(__x86_64__)
  return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
  return nullptr;
#endif
}

void writeLog(int sig, siginfo_t* info, void* context) {
  const Stamp st = now();
  // <folder>/<product>_YYYY-MM-DD-HHMMSS_<pid>.crash
  char name[8192];
  size_t used = 0;
  auto put = [&](const char* text) {
    while (*text && used < sizeof name - 1)
      name[used++] = *text++;
    name[used] = '\0';
  };
  auto num = [&](unsigned long long v, int width) {
    char d[32];
    digits(d, v, width);
    put(d);
  };
  put(gFolder);
  put("/");
  put(gProduct);
  put("_");
  num(static_cast<unsigned long long>(st.year), 4);
  put("-");
  num(st.month, 2);
  put("-");
  num(st.day, 2);
  put("-");
  num(st.hour, 2);
  num(st.minute, 2);
  num(st.second, 2);
  put("_");
  num(static_cast<unsigned long long>(getpid()), 1);
  put(".crash");
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  {
    Out out(fd);
    const bool mainThread = gettid() == getpid();
    const unsigned long long thread = mainThread ? 0 : static_cast<unsigned long long>(gettid());
    out.text("Process:         ");
    out.text(gProduct);
    out.text(" [");
    out.decimal(static_cast<unsigned long long>(getpid()));
    out.text("]\nPath:            ");
    out.text(gExecutable);
    out.text("\nIdentifier:      ");
    out.text(gProduct);
    out.text("\nVersion:         ");
    out.text(gVersion);
    out.text("\nCode Type:       ");
    out.text(gCodeType);
    out.text("\nParent Process:  [");
    out.decimal(static_cast<unsigned long long>(getppid()));
    out.text("]\n\nDate/Time:       ");
    out.decimal(static_cast<unsigned long long>(st.year), 4);
    out.text("-");
    out.decimal(st.month, 2);
    out.text("-");
    out.decimal(st.day, 2);
    out.text(" ");
    out.decimal(st.hour, 2);
    out.text(":");
    out.decimal(st.minute, 2);
    out.text(":");
    out.decimal(st.second, 2);
    out.text(" +0000\nOS Version:      ");
    out.text(gOSVersion);
    out.text("\nReport Version:  1\n\nException Type:  ");
    out.text(signalName(sig));
    out.text("\nException Codes: ");
    out.text(codeName(sig, info ? info->si_code : 0));
    out.text(" at ");
    out.hex(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 16);
    out.text("\nCrashed Thread:  ");
    out.decimal(thread);
    out.text("\n\nThread ");
    out.decimal(thread);
    out.text(" Crashed:\n");

    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    // Start at the interrupted instruction; the frames before it are this handler's.
    int first = n > 1 ? 1 : 0;
    if (void* pc = faultAddress(context))
      for (int i = 0; i < n; ++i)
        if (frames[i] == pc) {
          first = i;
          break;
        }
    const int images = readImages();
    for (int i = first; i < n; ++i) {
      const auto address = reinterpret_cast<unsigned long long>(frames[i]);
      const Image* image = nullptr;
      for (int k = 0; k < images && !image; ++k)
        if (address >= gImages[k].start && address < gImages[k].end)
          image = &gImages[k];
      char number[32];
      digits(number, static_cast<unsigned long long>(i - first), 0);
      const char* module = image ? baseName(image->path) : "???";
      out.padded(number, 4);
      out.padded(module, 30);
      out.text("\t");
      out.hex(address, 16);
      out.text(" ");
      uint64_t offset = 0;
      if (image && ElfSymbols::Find(image->path, image->start, address, gSymbol, sizeof gSymbol,
                                    offset, gScratch)) {
        out.text(gSymbol);
        out.text(" + ");
        out.decimal(offset);
      } else {
        out.text(module);
        out.text(" + ");
        out.decimal(image ? address - image->start : address);
      }
      out.text("\n");
    }
    out.text("\nBinary Images:\n");
    for (int k = 0; k < images; ++k) {
      out.hex(gImages[k].start, 1);
      out.text(" - ");
      out.hex(gImages[k].end - 1, 1);
      out.text(isSystemImage(gImages[k].path) ? " " : " +");
      out.text(baseName(gImages[k].path));
      out.text(" <> ");
      out.text(gImages[k].path);
      out.text("\n");
    }
  }
  ::close(fd);
}

void onFatalSignal(int sig, siginfo_t* info, void* context) {
  if (!gHandling) {
    gHandling = 1;
    // A log that cannot be finished must not keep the process alive.
    alarm(30);
    writeLog(sig, info, context);
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);
}

std::string codeType() {
  utsname u{};
  if (uname(&u) != 0)
    return "";
  const std::string m = u.machine;
  if (m == "x86_64")
    return "X86-64";
  if (m == "aarch64")
    return "ARM-64";
  return m;
}

} // namespace

FolderItemRef CrashLogWriter::Folder() {
  return std::make_shared<FolderItem>(SpecialFolder::ApplicationState()->path() / "crash-reports");
}

void CrashLogWriter::KeepNewest(size_t count) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> logs;
  for (fs::directory_iterator it(Folder()->path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->path().extension() != ".crash" || !it->is_regular_file(entryError))
      continue;
    const fs::file_time_type when = it->last_write_time(entryError);
    if (!entryError)
      logs.emplace_back(when, it->path());
  }
  if (logs.size() <= count)
    return;
  std::sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a > b; });
  for (size_t i = count; i < logs.size(); ++i)
    fs::remove(logs[i].second, ec);
}

bool CrashLogWriter::Install(const std::string& productName, const std::string& version) {
  std::error_code ec;
  const FolderItemRef folder = Folder();
  std::filesystem::create_directories(folder->path(), ec);
  KeepNewest(kLogsKept);
  const bool made = folder->Directory();
  copy(gFolder, sizeof gFolder, folder->NativePath());
  copy(gProduct, sizeof gProduct, productName);
  copy(gVersion, sizeof gVersion, version);
  copy(gCodeType, sizeof gCodeType, codeType());
  std::string os = SystemFiles::OSReleaseValue("PRETTY_NAME");
  utsname u{};
  if (uname(&u) == 0)
    os = (os.empty() ? std::string("Linux") : os) + " (" + u.release + ")";
  copy(gOSVersion, sizeof gOSVersion, os);
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  copy(gExecutable, sizeof gExecutable, ec ? std::string() : exe.string());

  // The first backtrace loads the unwinder; the handler must not be the one to.
  void* warm[4];
  backtrace(warm, 4);

  stack_t alt{};
  alt.ss_sp = gAltStack;
  alt.ss_size = sizeof gAltStack;
  sigaltstack(&alt, nullptr);
  struct sigaction sa {};
  sa.sa_sigaction = onFatalSignal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (const int sig : kSignals)
    sigaction(sig, &sa, nullptr);
  return made;
}
