// What the menus' tests share: an application shell of their own, installed
// before the first test, whose resources folder is the repository's own
// resources (or a folder a test names) and whose data folder is a fresh
// temporary folder.
#pragma once

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/menus/IApplicationShell.h"
#include "platform/framework/Toolbar.h"

namespace menustest {

class FakeShell : public IApplicationShell {
public:
  FakeShell();
  std::string ApplicationIdentifier() const override { return "com.kelvanto.plumoraduvida"; }
  FolderItemRef ResourcesFolder() override { return resources; }
  FolderItemRef DataFolder() override { return data; }
  std::string ApplicationPublisherName() const override { return "Kelvanto"; }
  MenuItemRef createMenuItem(const std::string& text, const std::string& tag,
                             const PictureRef& icon, bool checked, bool enabled) override;

  FolderItemRef resources;
  FolderItemRef data;
  // Every item createMenuItem made, in order.
  std::vector<MenuItemRef> made;

private:
  QTemporaryDir dataDir_;
};

// The shell the tests run with.
FakeShell& Shell();
// The repository's resources folder.
FolderItemRef RepositoryResources();

// Points the shell's resources folder elsewhere while it lives.
class ScopedResources {
public:
  explicit ScopedResources(FolderItemRef folder);
  ~ScopedResources();
  ScopedResources(const ScopedResources&) = delete;
  ScopedResources& operator=(const ScopedResources&) = delete;

private:
  FolderItemRef before_;
};

// The toolbar of each mode as the main window builds it, left to right.
void BrowserMode(Toolbar& t);
void EditorMode(Toolbar& t);
void PrintMode(Toolbar& t);

} // namespace menustest
