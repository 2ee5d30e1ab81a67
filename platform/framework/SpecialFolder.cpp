#include "platform/framework/SpecialFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/FileAccess.h"

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

FolderItemRef xdg(const char* var, const char* fallbackUnderHome) {
  std::string v = env(var);
  if (!v.empty() && v[0] == '/')
    return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(SpecialFolder::UserHome()->path() / fallbackUnderHome);
}

FolderItemRef standard(QStandardPaths::StandardLocation where, const char* fallback) {
  QString p = QStandardPaths::writableLocation(where);
  if (p.isEmpty())
    return std::make_shared<FolderItem>(SpecialFolder::UserHome()->path() / fallback);
  return std::make_shared<FolderItem>(fs::path(p.toStdString()));
}

} // namespace

FolderItemRef SpecialFolder::ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec)
    return std::make_shared<FolderItem>(fs::current_path());
  return std::make_shared<FolderItem>(exe.parent_path());
}

FolderItemRef SpecialFolder::InstallFolder() {
  return ExecutableFolder()->Parent();
}

FolderItemRef SpecialFolder::Resources() {
  std::string v = env("PD_RESOURCES_DIR");
  if (!v.empty())
    return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(InstallFolder()->path() / "share" / "plumora-duvida" /
                                      "Resources");
}

FolderItemRef SpecialFolder::Plugins() {
  std::string v = env("PD_PLUGIN_DIR");
  if (!v.empty())
    return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(InstallFolder()->path() / "lib" / "plumora-duvida" /
                                      "plugins");
}

FolderItemRef SpecialFolder::Preferences() {
  return xdg("XDG_CONFIG_HOME", ".config");
}
FolderItemRef SpecialFolder::ApplicationData() {
  return xdg("XDG_DATA_HOME", ".local/share");
}
FolderItemRef SpecialFolder::Caches() {
  return xdg("XDG_CACHE_HOME", ".cache");
}

namespace {
std::mutex userElementsLock;
FolderItemRef& userElementsInUse() {
  static FolderItemRef folder;
  return folder;
}
} // namespace

FolderItemRef SpecialFolder::UserElements() {
  {
    std::lock_guard<std::mutex> g(userElementsLock);
    if (userElementsInUse())
      return std::make_shared<FolderItem>(userElementsInUse()->path());
  }
  return std::make_shared<FolderItem>(ApplicationData()->path() / "plumora-duvida");
}

void SpecialFolder::SetUserElements(const FolderItemRef& folder) {
  std::lock_guard<std::mutex> g(userElementsLock);
  userElementsInUse() = folder ? std::make_shared<FolderItem>(folder->path()) : nullptr;
}

FolderItemRef SpecialFolder::ApplicationState() {
  return std::make_shared<FolderItem>(xdg("XDG_STATE_HOME", ".local/state")->path() /
                                      "plumora-duvida");
}

namespace {

constexpr const char* kTemporaryPrefix = "plumora-duvida-";
// The owner's record inside a private folder: "<pid> <start time>".
constexpr const char* kOwnerRecord = ".owner";
// A folder of an older run without a record is left this long after its
// last change, in case that run still goes on.
constexpr auto kUnrecordedAge = std::chrono::hours(1);
// A record is two numbers and a line end; anything longer is no record.
constexpr uint64_t kMaxOwnerRecordBytes = 64;

std::string temporaryBase() {
  std::string base = env("TMPDIR");
  return base.empty() ? std::string("/tmp") : base;
}

// When the process started, in clock ticks after boot (field 22 of its
// stat line); nothing when it does not run.
std::optional<unsigned long long> startTime(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line))
    return std::nullopt;
  // The command name, in parentheses, may hold blanks: count after its end.
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos)
    return std::nullopt;
  std::istringstream fields(line.substr(end + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22)
      return std::strtoull(field.c_str(), nullptr, 10);
  return std::nullopt;
}

// Whether the owner a record names still runs: its process is there and
// started when the record says (a reused process id is another process).
std::optional<bool> ownerRuns(const fs::path& folder) {
  // A regular file only: a FIFO left in its place must not hold up the start.
  const std::optional<std::string> record =
      FileAccess::ReadRegular((folder / kOwnerRecord).string(), kMaxOwnerRecordBytes);
  if (!record)
    return std::nullopt;
  std::istringstream in(*record);
  long long pid = 0;
  unsigned long long started = 0;
  if (!(in >> pid >> started) || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
    return std::nullopt;
  if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
    return false;
  // A start time that cannot be read on either side is not compared.
  const std::optional<unsigned long long> now = startTime(pid_t(pid));
  return !now || started == 0 || *now == started;
}

bool isEmpty(const fs::path& folder) {
  std::error_code ec;
  return fs::directory_iterator(folder, ec) == fs::directory_iterator() && !ec;
}

} // namespace

FolderItemRef SpecialFolder::Temporary() {
  static std::once_flag once;
  static fs::path dir;
  std::call_once(once, [] {
    std::string tmpl = temporaryBase() + "/" + kTemporaryPrefix + "XXXXXX";
    if (char* made = ::mkdtemp(tmpl.data())) {
      dir = made;
      static const pid_t owner = ::getpid();
      // Written aside and renamed, so that no one reads half a record.
      const fs::path aside = dir / (std::string(kOwnerRecord) + ".new");
      std::ofstream(aside) << owner << " " << startTime(owner).value_or(0) << "\n";
      ::rename(aside.c_str(), (dir / kOwnerRecord).c_str());
      // Removed at exit when nothing else was left in it, by this process
      // only (a forked child leaves it to its parent). What was left keeps
      // the record, so that a later start removes it.
      std::atexit([] {
        if (::getpid() != owner)
          return;
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
          if (it->path().filename() != kOwnerRecord)
            return;
        ::unlink((dir / kOwnerRecord).c_str());
        ::rmdir(dir.c_str());
      });
    } else {
      dir = fs::temp_directory_path();
    }
  });
  return std::make_shared<FolderItem>(dir);
}

void SpecialFolder::RemoveLeftoverTemporaries() {
  const std::string prefix = kTemporaryPrefix;
  std::error_code ec;
  for (fs::directory_iterator it(temporaryBase(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    const std::string name = folder.filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    // A folder of this user's own, not a link to one.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
      continue;
    const std::optional<bool> runs = ownerRuns(folder);
    if (runs && *runs)
      continue;
    if (!runs) {
      // No record: an older run's, taken only when empty and long unchanged.
      std::error_code timeError;
      const fs::file_time_type changed = fs::last_write_time(folder, timeError);
      if (timeError || !isEmpty(folder) ||
          fs::file_time_type::clock::now() - changed < kUnrecordedAge)
        continue;
    }
    std::error_code removeError;
    fs::remove_all(folder, removeError);
  }
}

FolderItemRef SpecialFolder::UserHome() {
  std::string h = env("HOME");
  return std::make_shared<FolderItem>(h.empty() ? fs::path("/") : fs::path(h));
}

FolderItemRef SpecialFolder::Desktop() {
  return standard(QStandardPaths::DesktopLocation, "Desktop");
}
FolderItemRef SpecialFolder::Documents() {
  return standard(QStandardPaths::DocumentsLocation, "Documents");
}
FolderItemRef SpecialFolder::Pictures() {
  return standard(QStandardPaths::PicturesLocation, "Pictures");
}
FolderItemRef SpecialFolder::Downloads() {
  return standard(QStandardPaths::DownloadLocation, "Downloads");
}
