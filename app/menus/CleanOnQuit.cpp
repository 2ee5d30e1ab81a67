#include "app/menus/CleanOnQuit.h"

#include <memory>

#include "platform/framework/RandomSource.h"
#include "platform/framework/SpecialFolder.h"

namespace CleanOnQuit {
namespace {

// Deletes its folder when the modules are torn down at the end of the run.
class DestructionManager {
public:
  explicit DestructionManager(FolderItemRef root) : myRootFolder(std::move(root)) {}
  ~DestructionManager() {
    if (myRootFolder)
      myRootFolder->DeleteRecursive();
  }
  DestructionManager(const DestructionManager&) = delete;
  DestructionManager& operator=(const DestructionManager&) = delete;

  FolderItemRef myRootFolder;
};

FolderItemRef RootFolder;
std::unique_ptr<DestructionManager> myDestructionManager;

} // namespace

void Configure(const FolderItemRef& folder) {
  if (RootFolder && RootFolder->Exists())
    return;
  RootFolder = folder ? folder : SpecialFolder::Temporary()->Child(".CleanOnQuit");
  RootFolder->CreateAsFolder();
  // The manager it replaces is given up without deleting anything.
  if (myDestructionManager)
    myDestructionManager->myRootFolder = nullptr;
  myDestructionManager = std::make_unique<DestructionManager>(RootFolder);
}

FolderItemRef Child(const std::string& name) {
  Configure(nullptr);
  FolderItemRef sub = RootFolder->Child(GnerateUID());
  sub->CreateAsFolder();
  return sub->Child(name);
}

std::string GnerateUID() {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 9; ++i) {
    const int byte = SharedRandom().InRange(0, 255);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

} // namespace CleanOnQuit
