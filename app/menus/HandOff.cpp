#include "app/menus/HandOff.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

#include "app/menus/CleanOnQuit.h"
#include "platform/framework/SpecialFolder.h"

namespace fs = std::filesystem;

namespace HandOff {
namespace {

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
  const fs::path root = Root()->path();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(root, ec))) {
    fs::create_directories(root, ec);
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  std::string pattern = (root / "XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    return nullptr;
  return std::make_shared<FolderItem>(fs::path(pattern) / CleanOnQuit::PlainFileName(name));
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
