/*
 * Fills one list of borders and answers lookups in it. Load walks the built-in folder, then the
 * user's, and hands the entries to Add, which lets in only existing files of the border type that
 * load successfully. Borders are found by ID but removed by object identity.
 */
#include "borders/BorderStorage.h"

#include <algorithm>

#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Text.h"
#include "styles/IStylesHost.h"

namespace BorderStorage {

namespace {

FolderItemRef bordersFolderIn(const FolderItemRef& folder) {
  return folder ? folder->Child(kBordersFolderName) : nullptr;
}

// Folder entries are counted from 1, so the last index is count itself.
void addEveryEntry(const FolderItemRef& folder) {
  const int count = folder->Count();
  for (int i = 1; i <= count; ++i)
    // A device or FIFO under a border's name (a link to /dev/null) is no border.
    if (FolderItemRef entry = folder->Item(i); entry && !FileAccess::IsSpecial(entry->NativePath()))
      Add(entry);
}

} // namespace

void Load() {
  if (Loaded)
    return;
  // The built-in folder is read first, so FindByID returns its border when a user's file carries
  // the same ID. A missing built-in folder is skipped, while a missing user folder is made.
  IStylesHost& host = IStylesHost::Current();
  DefaultBorderFolder = bordersFolderIn(host.ResourcesFolder());
  if (DefaultBorderFolder && DefaultBorderFolder->Directory())
    addEveryEntry(DefaultBorderFolder);
  UsersCustomBorderFolder = bordersFolderIn(host.userElementsFolder());
  if (UsersCustomBorderFolder) {
    if (!UsersCustomBorderFolder->Directory() && !UsersCustomBorderFolder->CreateAsFolder())
      qWarning("The folder %s for the user's borders could not be made",
               UsersCustomBorderFolder->NativePath().c_str());
    if (UsersCustomBorderFolder->Directory())
      addEveryEntry(UsersCustomBorderFolder);
  }
  // Set even when a folder was missing or could not be made, so a failure is not tried again in
  // this run.
  Loaded = true;
}

void Add(const FolderItemRef& file) {
  // The type test below needs the file types, which are made on first use.
  if (!InternalFileTypes::PlumoraDuvidaBorder())
    InternalFileTypes::_Initialize();
  if (!file || !file->Exists() ||
      !FolderitemExtensions::isFileType(file, InternalFileTypes::PlumoraDuvidaBorder()))
    return;
  auto border = std::make_shared<BorderModuleItem>();
  // There is no test for duplicates: adding one file twice gives two entries.
  if (border->Load(file))
    item.push_back(border);
}

int32_t Count() {
  // Three borders give 2. The cast comes before the subtraction, so an empty list gives -1 and
  // does not wrap.
  return static_cast<int32_t>(item.size()) - 1;
}

BorderModuleItemRef FindByID(const std::string& id) {
  const std::string wanted = Lowercase(id);
  for (const BorderModuleItemRef& border : item)
    if (Lowercase(border->ID) == wanted)
      return border;
  return nullptr;
}

void Remove(const BorderModuleItemRef& border) {
  // Compares pointers, so another object read from the same file does not match. Later borders
  // move down one index.
  auto found = std::find(item.begin(), item.end(), border);
  if (found != item.end())
    item.erase(found);
}

std::string CategoryName(int32_t category) {
  switch (category) {
  case 0:
    return kDefaultCategoryName0();
  case 1:
    return kDefaultCategoryName1();
  case 2:
    return kDefaultCategoryName2();
  case 3:
    return kDefaultCategoryName3();
  case 4:
    return kDefaultCategoryName4();
  default:
    return {};
  }
}

void ResetForTesting() {
  item.clear();
  DefaultBorderFolder = nullptr;
  UsersCustomBorderFolder = nullptr;
  Loaded = false;
}

} // namespace BorderStorage
