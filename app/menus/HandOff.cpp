#include "app/menus/HandOff.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include "app/menus/CleanOnQuit.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/SpecialFolder.h"

namespace fs = std::filesystem;

namespace HandOff {
namespace {

std::string& lastFailure() {
  static std::string why;
  return why;
}

// The latest change of the folder or of anything directly in it.
fs::file_time_type lastChange(const fs::path& folder) {
  std::error_code ec;
  fs::file_time_type latest = fs::last_write_time(folder, ec);
  if (ec)
    latest = fs::file_time_type::min();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0)
      continue;
    const auto changed =
        fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(st.st_mtime));
    if (changed > latest)
      latest = changed;
  }
  return latest;
}

} // namespace

FolderItemRef Root() {
  return std::make_shared<FolderItem>(SpecialFolder::Caches()->path() / "plumora-duvida" /
                                      "Handed Off");
}

FolderItemRef Child(const std::string& name) {
  lastFailure().clear();
  const FolderItemRef root = Root();
  std::error_code ec;
  // Why the root could not be made, which is then why no subfolder could.
  int error = 0;
  if (!fs::exists(fs::symlink_status(root->path(), ec))) {
    fs::create_directories(root->path(), ec);
    error = ec.value();
    fs::permissions(root->path(), fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  std::string pattern = (root->path() / "XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    if (error == 0)
      error = errno;
    lastFailure() = FolderitemExtensions::FolderWriteFailure(root, error);
    return nullptr;
  }
  return std::make_shared<FolderItem>(fs::path(pattern) / CleanOnQuit::PlainFileName(name));
}

std::string LastFailure() {
  return lastFailure();
}

void RemoveOld(std::chrono::system_clock::time_point now) {
  const fs::path root = Root()->path();
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(root, ec)))
    return;
  const auto before = fs::file_time_type::clock::from_sys(now - kKept);
  std::vector<fs::path> old;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (fs::is_directory(fs::symlink_status(it->path(), kind)) && lastChange(it->path()) <= before)
      old.push_back(it->path());
  }
  for (const fs::path& folder : old)
    fs::remove_all(folder, ec);
}

} // namespace HandOff
