#include "platform/framework/SpecialFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

FolderItemRef xdg(const char* var, const char* fallbackUnderHome) {
  std::string v = env(var);
  if (!v.empty() && v[0] == '/') return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(SpecialFolder::UserHome()->path() / fallbackUnderHome);
}

FolderItemRef standard(QStandardPaths::StandardLocation where, const char* fallback) {
  QString p = QStandardPaths::writableLocation(where);
  if (p.isEmpty()) return std::make_shared<FolderItem>(SpecialFolder::UserHome()->path() / fallback);
  return std::make_shared<FolderItem>(fs::path(p.toStdString()));
}

} // namespace

FolderItemRef SpecialFolder::ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::make_shared<FolderItem>(fs::current_path());
  return std::make_shared<FolderItem>(exe.parent_path());
}

FolderItemRef SpecialFolder::InstallFolder() { return ExecutableFolder()->Parent(); }

FolderItemRef SpecialFolder::Resources() {
  std::string v = env("PD_RESOURCES_DIR");
  if (!v.empty()) return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(InstallFolder()->path() / "share" / "plumora-duvida" / "Resources");
}

FolderItemRef SpecialFolder::Plugins() {
  std::string v = env("PD_PLUGIN_DIR");
  if (!v.empty()) return std::make_shared<FolderItem>(fs::path(v));
  return std::make_shared<FolderItem>(InstallFolder()->path() / "lib" / "plumora-duvida" / "plugins");
}

FolderItemRef SpecialFolder::Preferences() { return xdg("XDG_CONFIG_HOME", ".config"); }
FolderItemRef SpecialFolder::ApplicationData() { return xdg("XDG_DATA_HOME", ".local/share"); }
FolderItemRef SpecialFolder::Caches() { return xdg("XDG_CACHE_HOME", ".cache"); }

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

FolderItemRef SpecialFolder::Temporary() {
  static std::once_flag once;
  static fs::path dir;
  std::call_once(once, [] {
    std::string base = env("TMPDIR");
    if (base.empty()) base = "/tmp";
    std::string tmpl = base + "/plumora-duvida-XXXXXX";
    if (char* made = ::mkdtemp(tmpl.data())) {
      dir = made;
      // Removed at exit when nothing was left in it, by this process only
      // (a forked child leaves it to its parent).
      static const pid_t owner = ::getpid();
      std::atexit([] {
        if (::getpid() == owner) ::rmdir(dir.c_str());
      });
    } else {
      dir = fs::temp_directory_path();
    }
  });
  return std::make_shared<FolderItem>(dir);
}

FolderItemRef SpecialFolder::UserHome() {
  std::string h = env("HOME");
  return std::make_shared<FolderItem>(h.empty() ? fs::path("/") : fs::path(h));
}

FolderItemRef SpecialFolder::Desktop() { return standard(QStandardPaths::DesktopLocation, "Desktop"); }
FolderItemRef SpecialFolder::Documents() { return standard(QStandardPaths::DocumentsLocation, "Documents"); }
FolderItemRef SpecialFolder::Pictures() { return standard(QStandardPaths::PicturesLocation, "Pictures"); }
FolderItemRef SpecialFolder::Downloads() { return standard(QStandardPaths::DownloadLocation, "Downloads"); }
