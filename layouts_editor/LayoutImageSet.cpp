/*
 * Keeps layout pictures in a dictionary under integer keys and walks folders for files to add.
 * Append and FirstFreeKey count upwards to a free key, while ParkingKey supplies negative ones,
 * clear of keys counted from zero. WalkFolderitem calls itself for folder entries, sharing one
 * scannedFolders across the walk.
 */
#include "layouts_editor/LayoutImageSet.h"

#include <system_error>

#include "app/otherSharedComponents.h"
#include "platform/framework/RandomSource.h"
#include "platform/framework/System.h"

namespace LayoutImageSet {

CombinerItemRefRef At(const Dictionary& items, int32_t key) {
  if (!items.HasKey(key))
    return nullptr;
  return items.Value(key).As<CombinerItemRef>();
}

int32_t KeyAt(const Dictionary& items, int position) {
  return items.Key(position).IntegerValue();
}

bool Append(Dictionary& items, int32_t& lastimageCount, const CombinerItemRefRef& ref) {
  if (!ref || !ref->Preview)
    return false;
  // The counter stays on the key used, so the next call searches on from there.
  while (items.HasKey(lastimageCount)) {
    ++lastimageCount;
    System::YieldToNextThread();
  }
  items.Value(lastimageCount, ref);
  return true;
}

int32_t FirstFreeKey(const Dictionary& items) {
  int32_t key = 0;
  while (items.HasKey(key)) {
    ++key;
    System::YieldToNextThread();
  }
  return key;
}

std::optional<int32_t> ParkingKey(const Dictionary& items, RandomSource& random) {
  for (int draw = 0; draw < kParkingDraws; ++draw) {
    const int32_t key = random.InRange(kLowestParkingKey, -1);
    if (!items.HasKey(key))
      return key;
    System::YieldToNextThread();
  }
  // Reached when the random draws hit only taken keys; the result is empty only if the whole range
  // is taken.
  for (int32_t key = -1; key >= kLowestParkingKey; --key)
    if (!items.HasKey(key))
      return key;
  return std::nullopt;
}

std::string FolderKey(const FolderItem& folder) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(folder.path(), error);
  if (!error)
    return canonical.string();
  return std::filesystem::absolute(folder.path(), error).lexically_normal().string();
}

void WalkFolderitem(const FolderItemRef& start, Dictionary& scannedFolders,
                    const std::function<void(const FolderItemRef& file)>& addFile) {
  FolderItemRef item = start;
  if (!item)
    return;
  if (item->IsSymlink() && item->Parent()) {
    item = otherSharedComponents::resolveAlias(item);
    if (!item)
      return;
  }
  if (item->Directory()) {
    const std::string key = FolderKey(*item);
    if (scannedFolders.HasKey(key))
      return;
    // Recorded before the entries are walked, so a link back to this folder ends there instead of
    // recursing forever.
    scannedFolders.Value(key, true);
    for (const FolderItemRef& entry : item->Items()) {
      if (entry)
        WalkFolderitem(entry, scannedFolders, addFile);
      System::YieldToNextThread();
    }
    return;
  }
  addFile(item);
}

} // namespace LayoutImageSet
