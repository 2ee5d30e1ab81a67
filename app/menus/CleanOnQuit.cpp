#include "app/menus/CleanOnQuit.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "app/menus/IApplicationShell.h"
#include "document/FolderitemExtensions.h"
#include "platform/framework/SpecialFolder.h"

namespace fs = std::filesystem;

namespace CleanOnQuit {
namespace {

constexpr int kMostDraws = 64;

// Deletes its folder when it is released at the end of the run.
class DestructionManager {
public:
  ~DestructionManager() {
    if (myRootFolder)
      DeleteFolder(myRootFolder->path());
  }

  FolderItemRef myRootFolder;

private:
  // Depth first, the last entry first; every failure is passed over.
  static void DeleteFolder(const fs::path& item) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(item, ec))) {
      std::vector<fs::path> entries;
      for (fs::directory_iterator it(item, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
      std::sort(entries.begin(), entries.end());
      for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (fs::exists(fs::symlink_status(*entry, ec)))
          DeleteFolder(*entry);
    }
    fs::remove(item, ec);
  }
};

struct State {
  FolderItemRef RootFolder;
  std::unique_ptr<DestructionManager> myDestructionManager;
  std::string LastFailure;
  // As TearDown: the root first, then its manager.
  ~State() {
    RootFolder.reset();
    myDestructionManager.reset();
  }
};

State& state() {
  static State s;
  return s;
}

FolderItemRef defaultRoot() {
  IApplicationShell* shell = IApplicationShell::Installed();
  FolderItemRef data = shell ? shell->DataFolder() : nullptr;
  if (!data)
    data = SpecialFolder::Temporary();
  return data->Child("CleanOnQuit" + (shell ? shell->ApplicationIdentifier() : std::string()));
}

// Only the user may look inside; a link is left as it is.
void makePrivate(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder, ec)))
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

} // namespace

void Configure(const FolderItemRef& folder) {
  State& s = state();
  if (s.RootFolder && s.RootFolder->Exists())
    return;
  s.RootFolder = folder ? folder : defaultRoot();
  s.RootFolder->CreateAsFolder();
  makePrivate(s.RootFolder->path());
  // The manager it replaces is given up without deleting anything.
  if (s.myDestructionManager)
    s.myDestructionManager->myRootFolder = nullptr;
  s.myDestructionManager = std::make_unique<DestructionManager>();
  s.myDestructionManager->myRootFolder = s.RootFolder;
}

FolderItemRef Child(const std::string& name) {
  Configure(nullptr);
  const FolderItemRef& root = state().RootFolder;
  FolderItemRef sub;
  int error = 0;
  for (int draw = 0; draw < kMostDraws; ++draw) {
    sub = root->Child(GnerateUID());
    error = ::mkdir(sub->NativePath().c_str(), 0700) == 0 ? 0 : errno;
    // A subfolder of that name already there is never handed out.
    if (error != EEXIST)
      break;
  }
  state().LastFailure = FolderitemExtensions::FolderWriteFailure(root, error);
  return sub->Child(PlainFileName(name));
}

std::string LastFailure() {
  return state().LastFailure;
}

std::string PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..")
    return "_";
  std::string out = name;
  std::replace(out.begin(), out.end(), '/', '_');
  std::replace(out.begin(), out.end(), '\0', '_');
  return out;
}

std::string GnerateUID() {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 9; ++i) {
    const auto byte = QRandomGenerator::system()->bounded(256u);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

void TearDown() {
  State& s = state();
  s.RootFolder.reset();
  s.myDestructionManager.reset();
}

} // namespace CleanOnQuit
