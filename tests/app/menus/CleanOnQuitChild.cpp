// The temporary folder's tests run this program and look at the disk after
// it has ended: "<scenario> <work folder>". It prints one "key path" line per
// item it made and ends normally, or kills itself for "kill".
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/menus/CleanOnQuit.h"
#include "app/menus/IApplicationShell.h"
#include "platform/framework/SpecialFolder.h"

namespace fs = std::filesystem;

namespace {

class ChildShell : public IApplicationShell {
public:
  // No data folder when data is empty.
  explicit ChildShell(fs::path data) : data_(std::move(data)) {}
  std::string ApplicationIdentifier() const override { return "com.kelvanto.plumoraduvida"; }
  FolderItemRef ResourcesFolder() override { return nullptr; }
  FolderItemRef DataFolder() override {
    if (data_.empty())
      return nullptr;
    fs::create_directories(data_);
    return std::make_shared<FolderItem>(data_);
  }
  std::string ApplicationPublisherName() const override { return "Kelvanto"; }
  MenuItemRef createMenuItem(const std::string& text, const std::string&, const PictureRef&, bool,
                             bool) override {
    return MenuItem::Create(text);
  }

private:
  fs::path data_;
};

void print(const char* key, const FolderItemRef& item) {
  std::printf("%s %s\n", key, item ? item->NativePath().c_str() : "");
}

void print(const char* key, bool value) {
  std::printf("%s %d\n", key, value ? 1 : 0);
}

void write(const FolderItemRef& file) {
  std::ofstream(file->path()) << "x";
}

// Two files of one name, nested folders, and links to a folder and a file outside.
void fill(const fs::path& work) {
  FolderItemRef a = CleanOnQuit::Child("x.jpg");
  FolderItemRef b = CleanOnQuit::Child("x.jpg");
  print("child", a);
  print("child", b);
  print("existed", a->Exists() || b->Exists());
  write(a);
  write(b);
  FolderItemRef package = CleanOnQuit::Child("Untitled.plumPhoto");
  fs::create_directories(package->path() / "Contents" / "one" / "two" / "three");
  std::ofstream(package->path() / "Contents" / "one" / "two" / "three" / "deep.txt") << "x";
  print("package", package);
  fs::create_directories(work / "outside");
  std::ofstream(work / "outside" / "keep.txt") << "x";
  std::ofstream(work / "outside.txt") << "x";
  FolderItemRef links = CleanOnQuit::Child("links");
  fs::create_directories(links->path());
  fs::create_directory_symlink(work / "outside", links->path() / "to-folder");
  fs::create_symlink(work / "outside.txt", links->path() / "to-file");
  fs::create_symlink(work / "nowhere", links->path() / "dangling");
  print("links", links);
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return 2;
  const std::string scenario = argv[1];
  const fs::path work = argv[2];
  IApplicationShell::Install(std::make_shared<ChildShell>(work / "data"));
  const FolderItemRef root = std::make_shared<FolderItem>(work / "root");

  if (scenario == "normal" || scenario == "exit" || scenario == "kill") {
    CleanOnQuit::Configure(root);
    fill(work);
    std::fflush(stdout);
    if (scenario == "kill")
      std::raise(SIGKILL);
    // The program's main tears the folder down after the event loop; without
    // that call the end of the run does it.
    if (scenario == "normal")
      CleanOnQuit::TearDown();
    return 0;
  }
  if (scenario == "configure") {
    CleanOnQuit::Configure(root);
    CleanOnQuit::Configure(std::make_shared<FolderItem>(work / "other"));
    print("child", CleanOnQuit::Child("a.jpg"));
    print("other", fs::exists(work / "other"));
    return 0;
  }
  if (scenario == "vanish") {
    CleanOnQuit::Configure(root);
    print("child", CleanOnQuit::Child("a.jpg"));
    fs::remove_all(root->path());
    FolderItemRef again = CleanOnQuit::Child("b.jpg");
    write(again);
    print("child", again);
    return 0;
  }
  if (scenario == "nodata") {
    // The private temporary folder is made below TMPDIR.
    fs::create_directories(work / "tmp");
    ::setenv("TMPDIR", (work / "tmp").c_str(), 1);
    IApplicationShell::Install(std::make_shared<ChildShell>(fs::path()));
    FolderItemRef item = CleanOnQuit::Child("a.jpg");
    write(item);
    print("child", item);
    print("temporary", SpecialFolder::Temporary());
    return 0;
  }
  if (scenario == "names") {
    CleanOnQuit::Configure(root);
    const std::string names[] = {"../a", "a/b", "", ".", "..", std::string("a\0b", 3), "/"};
    for (const std::string& name : names) {
      FolderItemRef item = CleanOnQuit::Child(name);
      write(item);
      print("child", item);
    }
    std::fflush(stdout);
    std::raise(SIGKILL);
  }
  return 2;
}
