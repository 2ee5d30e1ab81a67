/*
 * Installs one fake application shell before the first test runs, and builds the three toolbars
 * the menu tests check. A GoogleTest environment makes the shell and hands it to
 * IApplicationShell; tests then reach the same object through Shell(). That object is shared
 * state: ScopedResources swaps its resources folder and puts it back, while the list of made items
 * grows from test to test. The toolbar builders append to whatever the toolbar already holds.
 */
#include "tests/app/menus/MenusTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

#include "app/menus/Menus.h"
#include "app/menus/ToolButtons.h"

namespace menustest {

FakeShell::FakeShell() : resources(RepositoryResources()) {
  // Set here and not in the initialiser list: dataDir_ is declared after data, so it is not yet
  // built when data is.
  data = FolderItem::FromPath(dataDir_.path().toStdString());
}

MenuItemRef FakeShell::createMenuItem(const std::string& text, const std::string& tag,
                                      const PictureRef& icon, bool checked, bool enabled) {
  MenuItemRef item = MenuItem::Create(text);
  item->Tag = Variant(tag);
  item->Icon = icon;
  item->Enabled = enabled;
  item->Checked = checked;
  made.push_back(item);
  return item;
}

FolderItemRef RepositoryResources() {
  return FolderItem::FromPath(PD_RESOURCES_SOURCE_DIR);
}

namespace {

std::shared_ptr<FakeShell>& installed() {
  static std::shared_ptr<FakeShell> shell;
  return shell;
}

class InstallShell : public ::testing::Environment {
public:
  void SetUp() override {
    installed() = std::make_shared<FakeShell>();
    IApplicationShell::Install(installed());
  }
};

// GoogleTest owns and deletes the environment.
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new InstallShell);

} // namespace

// Must not be called before InstallShell::SetUp has run, because the pointer is null until then.
FakeShell& Shell() {
  return *installed();
}

ScopedResources::ScopedResources(FolderItemRef folder) : before_(Shell().resources) {
  Shell().resources = std::move(folder);
}

ScopedResources::~ScopedResources() {
  Shell().resources = before_;
}

using Factory = ToolButtons::Item (*)();

void BrowserMode(Toolbar& t) {
  using namespace ToolButtons;
  for (Factory f : {Kelvanto, FlexibleSpace, QuickLook, Info, FavoritesAdd, Seperator, PrintLayouts,
                    FlexibleSpace, Editor})
    t.Append(f());
}

void EditorMode(Toolbar& t) {
  using namespace ToolButtons;
  for (Factory f : {Browser, FlexibleSpace, Save, Copy, Share, PrintLayouts, Rewind, Undo, Space,
                    Rotate, Crop, FlexibleSpace, Kelvanto})
    t.Append(f());
}

void PrintMode(Toolbar& t) {
  using namespace ToolButtons;
  t.Append(Kelvanto());
  t.Append(Space());
  // Changed while this function still owns it; the move into Append gives the item away.
  Item save = Save();
  save->Caption(Menus::kFileSaveCopyAs());
  save->Enabled(true);
  t.Append(std::move(save));
  t.Append(FlexibleSpace());
  t.Append(FlexibleSpace());
  t.Append(Options());
  t.Append(PageSetup());
  Item print = PrintLayouts();
  print->Caption(printCaption());
  print->HelpTag(printHelpTag());
  t.Append(std::move(print));
  t.Append(Space());
  t.Append(ClosePrintLayout());
}

} // namespace menustest
