// The recent list: absolute paths of the documents saved last, newest first,
// kept in the preferences and shown in the Open Recent submenu.
#include "app/App.h"

#include <algorithm>

#include "app/Preferences.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "app/recentMenuItem.h"
#include "imagefiles/iconObjectExtensions.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// The file's name after the path's last "/" without its last extension,
// its ampersands doubled so that the menu shows them.
std::string captionOf(const std::string& path) {
  // A path without "/" is taken whole. "/a/Fish & Chips.v2.xyz" gives "Fish && Chips.v2": only the
  // last extension goes.
  std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos)
    name.erase(dot);
  return ReplaceAllB(otherSharedComponents::EnsureUTF8(name), "&", "&&");
}

void storeList(const std::vector<std::string>& list) {
  // Three paths are stored as RecentItem0 to RecentItem2 with a count of 3. Entries left from a
  // longer list do no harm, as start-up reads no further than the count.
  Preferences::Value("RecentItemCount") = static_cast<int32_t>(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Preferences::Value("RecentItem" + Str(static_cast<long long>(i))) = list[i];
    System::YieldToNextThread();
  }
}

} // namespace

void App::AddToRecentMenu(const FolderItemRef& file) {
  const std::string path = Deref(file).NativePath();
  // Runs backwards, so that erasing an entry does not shift those still to be compared. Removing
  // the path first keeps it from appearing twice.
  for (size_t i = RecentItem_.size(); i-- > 0;) {
    if (RecentItem_[i] == path)
      RecentItem_.erase(RecentItem_.begin() + static_cast<std::ptrdiff_t>(i));
    System::YieldToNextThread();
  }
  RecentItem_.insert(RecentItem_.begin(), path);
  const int32_t limit = Preferences::Value("maxRecentLimit", 10).IntegerValue();
  // Keeps up to limit + 1 paths: with a limit of 10, a list of 12 is cut to 11 and one of 11
  // stays. A negative limit empties the list, as max keeps the size from going below 0.
  if (limit < static_cast<int32_t>(RecentItem_.size()) - 1)
    RecentItem_.resize(static_cast<size_t>(std::max(limit + 1, 0)));
  storeList(RecentItem_);
  Preferences::Synchronize();
  UpdateRecentMenu();
}

void App::UpdateRecentMenu() {
  MenuItemRef menu = MenuBar::Item("FileOpenRecent");
  if (!menu)
    return;
  // Only the recent items show the document icon.
  PictureRef icon;
  if (FolderItemRef resources = RecentItem_.empty() ? nullptr : resourcesFolder())
    if (iconObjectRef document =
            iconObjectExtensions::OpenAsIcon(resources->Child("PlumoraDuvidaDocument.icns")))
      icon = document->BestIcon(16);
  // From the last item to the first, so the remaining positions stay valid.
  for (int i = menu->Count() - 1; i >= 0; --i) {
    menu->Remove(i);
    System::YieldToNextThread();
  }
  // Three paths get 0, 1 and 2, and the clearing item below gets 3; the separator takes no number.
  int32_t index = 0;
  for (const std::string& path : RecentItem_) {
    auto item = std::make_shared<recentMenuItem>();
    item->Path = path;
    item->Text = captionOf(path);
    item->Icon = icon;
    item->Enable(true);
    item->Index = index++;
    menu->Append(item);
    System::YieldToNextThread();
  }
  if (!RecentItem_.empty())
    menu->Append(otherSharedComponents::createMenuItem("-", "", nullptr, false, true));
  auto clear = std::make_shared<recentMenuItem>();
  clear->ClearItem = true;
  // Always in the menu, but disabled while there is nothing to clear.
  clear->Enable(!RecentItem_.empty());
  clear->Index = index;
  menu->Append(clear);
}

void App::ClearRecentMenu() {
  RecentItem_.clear();
  // A count of 0 is enough: start-up then reads none of the stored paths.
  Preferences::Value("RecentItemCount") = 0;
  Preferences::Synchronize();
  UpdateRecentMenu();
}
