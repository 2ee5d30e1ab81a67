/*
 * Fills and serves the run's list of 1-Click styles. Load names the categories, finds the two
 * folders and passes each style file to Add, which reads it and appends it to Wonders. Count and
 * item look at that list through currentCategory, so the same index can mean another style once
 * the category changes.
 */
#include "styles/RuzUvozoRididiStorage.h"

#include <QtGlobal>
#include <algorithm>

#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/PictureFile.h"
#include "styles/IStylesHost.h"

namespace RuzUvozoRididiStorage {
namespace {

FileTypeRef styleType() {
  if (!InternalFileTypes::PlumoraDuvidaRuzUvozoRididi())
    InternalFileTypes::_Initialize();
  return InternalFileTypes::PlumoraDuvidaRuzUvozoRididi();
}

FolderItemRef stylesFolderIn(const FolderItemRef& folder) {
  return folder ? folder->Child(kWondersFolderName) : nullptr;
}

void addEveryStyleFile(const FolderItemRef& folder) {
  const FileTypeRef type = styleType();
  const int count = folder->Count();
  // Folder items are numbered from 1, unlike the catalogue's own index.
  for (int i = 1; i <= count; ++i) {
    FolderItemRef entry = folder->Item(i);
    // A device or FIFO under a style's name (a link to /dev/null) is no style.
    if (FolderitemExtensions::isFileType(entry, type) &&
        !FileAccess::IsSpecial(entry->NativePath()))
      Add(entry);
  }
}

bool inCurrentCategory(const RuzUvozoRididiRef& style) {
  return currentCategory == -1 || style->Category == currentCategory;
}

} // namespace

void Load() {
  if (Loaded)
    return;
  // The position in this list is the category number stored in style files, so another order would
  // move existing styles under other names.
  for (auto name : {kDefaultCategory1, kDefaultCategory2, kDefaultCategory3, kDefaultCategory4,
                    kDefaultCategory5, kDefaultCategoryNameUsers})
    CategoryName.push_back(name(""));
  IStylesHost& host = IStylesHost::Current();
  DefaultWondersFolder = stylesFolderIn(host.ResourcesFolder());
  usersCustomWondersFolder = stylesFolderIn(host.userElementsFolder());
  // The built-in folder comes first because Add appends, and the catalogue order rests on it.
  if (DefaultWondersFolder && DefaultWondersFolder->Directory())
    addEveryStyleFile(DefaultWondersFolder);
  if (usersCustomWondersFolder) {
    if (!usersCustomWondersFolder->Directory() && !usersCustomWondersFolder->CreateAsFolder())
      qWarning("The folder %s for the user's 1-Click styles could not be made",
               usersCustomWondersFolder->NativePath().c_str());
    if (usersCustomWondersFolder->Directory())
      addEveryStyleFile(usersCustomWondersFolder);
  }
  Loaded = true;
}

int32_t Count() {
  return static_cast<int32_t>(std::count_if(Wonders.begin(), Wonders.end(), inCurrentCategory));
}

RuzUvozoRididiRef item(int32_t index) {
  if (index < 0)
    return nullptr;
  for (const RuzUvozoRididiRef& style : Wonders)
    if (inCurrentCategory(style) && index-- == 0)
      return style;
  return nullptr;
}

void Add(const FolderItemRef& file) {
  if (!file || !file->Exists() || !FolderitemExtensions::isFileType(file, styleType()))
    return;
  auto style = std::make_shared<RuzUvozoRididi>();
  if (style->Load(file))
    Add(style);
}

bool Add(const RuzUvozoRididiRef& style) {
  if (!style)
    return false;
  // A style that has a File is listed as it is, without being written.
  if (!style->File) {
    style->GenerateFile();
    if (!style->Save()) {
      // The generated name is dropped again, so a later Add picks a new one and retries the write.
      style->File = nullptr;
      return false;
    }
  }
  Wonders.push_back(style);
  return true;
}

void Remove(const RuzUvozoRididiRef& style) {
  auto it = std::find(Wonders.begin(), Wonders.end(), style);
  if (it != Wonders.end())
    Wonders.erase(it);
}

int32_t CategoryCount() {
  // Six names give 5, so loops over the categories run up to and including this value.
  return static_cast<int32_t>(CategoryName.size()) - 1;
}

PictureRef PreviewImage() {
  FolderItemRef resources = IStylesHost::Current().ResourcesFolder();
  FolderItemRef sample = resources ? resources->Child(kPreviewImageName) : nullptr;
  return sample ? OpenAsPicture(*sample) : nullptr;
}

void ResetForTesting() {
  Wonders.clear();
  DefaultWondersFolder = nullptr;
  usersCustomWondersFolder = nullptr;
  CategoryName.clear();
  currentCategory = 0;
  Loaded = false;
}

} // namespace RuzUvozoRididiStorage
