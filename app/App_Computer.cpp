// This computer as a place of the sidebar and the browser: its contents are
// the mounted volumes.
#include "app/App.h"

#include <algorithm>
#include <iterator>

#include "document/FolderitemExtensions.h"
#include "document/VolumeItem.h"
#include "foundation_bridge/CoreFoundation.h"
#include "imagefiles/iconObjectExtensions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/shell/Volumes.h"

// Returns the same collection each time, with its items made anew, so a caller that kept the
// result sees its contents change at the next call.
SideBarCollectionRef App::myComputer() {
  static const char* const kLeftOut[] = {"Home", "net", "MobileBackups"};
  // Name and icon are set once, on the first call; only the list of volumes is refreshed later.
  if (!iMyComputer) {
    iMyComputer = std::make_shared<SideBarCollection>();
    if (CFStringPtr name = CoreFoundation::CopyMachineName())
      iMyComputer->Caption = name->StringValue();
    iconObjectRef computer = iconObject::Create();
    computer->SetImageFromIcon("macs", "root");
    iMyComputer->icon = computer->BestIcon(16);
  }
  iMyComputer->RemoveAllItems();
  for (const std::string& root : Volumes::Current().MountedRoots()) {
    FolderItemRef top = FolderItem::FromPath(root);
    // A root without a folder item or without a volume is passed over.
    std::shared_ptr<VolumeItem> volume = top ? FolderitemExtensions::Volume(*top) : nullptr;
    if (volume) {
      const std::string name = volume->Name();
      // Compared with the volume's name, not with the path it is mounted at.
      const bool leftOut = std::any_of(std::begin(kLeftOut), std::end(kLeftOut),
                                       [&](const char* n) { return TextEquals(name, n); });
      if (!leftOut) {
        auto item = std::make_shared<SideBarItem>();
        item->Caption = name;
        // A volume without an icon is still listed.
        if (iconObjectRef icon = iconObjectExtensions::Icon(volume->myRef))
          item->icon = icon->BestIcon(16);
        // The tag leads from the sidebar item back to its volume.
        item->Tag = Variant(volume);
        iMyComputer->AddItem(item);
      }
    }
    System::YieldToNextThread();
  }
  return iMyComputer;
}
