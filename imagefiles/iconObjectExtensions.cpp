#include "imagefiles/iconObjectExtensions.h"

#include "platform/framework/SpecialFolder.h"

namespace iconObjectExtensions {

namespace {

constexpr const char* kCoreTypesPath[] = {"System",           "Library",  "CoreServices",
                                          "CoreTypes.bundle", "Contents", "Resources"};

// Where there is no core types bundle, its icons are the system icons of the
// same meaning, which come from the icon theme.
struct CoreTypesIcon {
  const char* name;
  const char* type;
};
constexpr CoreTypesIcon kCoreTypesIcons[] = {
    {"ToolbarDesktopFolderIcon", "desk"},
};

iconObjectRef themeIcon(const std::string& name) {
  for (const CoreTypesIcon& i : kCoreTypesIcons) {
    if (name != i.name)
      continue;
    auto icon = iconObject::Create();
    icon->SetImageFromIcon("macs", i.type);
    return icon->Operator_Convert() ? icon : nullptr;
  }
  return nullptr;
}

} // namespace

iconObjectRef OpenAsIcon(const FolderItemRef& item) {
  auto icon = iconObject::Create();
  icon->OpenAsIcon(item, nullptr);
  return icon->Error ? nullptr : icon;
}

iconObjectRef Icon(const FolderItemRef& item) {
  auto icon = iconObject::Create();
  icon->SetImageFromFile(item);
  return icon;
}

PictureRef ApplicationIcon(int size) {
  // The program's icon is its own icns among its resources.
  FolderItemRef resources = SpecialFolder::Resources();
  FolderItemRef icons = resources ? resources->Child("Icons") : nullptr;
  iconObjectRef icon = icons ? OpenAsIcon(icons->Child("PlumoraDuvida.icns")) : nullptr;
  if (!icon)
    return nullptr;
  return size == -1 ? icon->Operator_Convert() : icon->BestIcon(size);
}

iconObjectRef LeopardIcon(const std::string& name) {
  FolderItemRef folder = FolderItem::FromPath("/");
  for (const char* step : kCoreTypesPath) {
    folder = folder ? folder->Child(step) : nullptr;
    if (!folder || !folder->Exists())
      return themeIcon(name);
  }
  FolderItemRef file = folder->Child(name + ".icns");
  return file && file->Exists() ? OpenAsIcon(file) : nullptr;
}

} // namespace iconObjectExtensions
