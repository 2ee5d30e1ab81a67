// The layouts editor's image set: a Dictionary from an integer key to a
// CombinerItemRef, where a key of 0 or more is a slot of the selected layout
// and a negative key parks an image off the page. These functions keep its
// rules: where an image is added, which key parks an image, and which files of a folder tree join
// it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "layouts/CombinerItemRef.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"

class RandomSource;

namespace LayoutImageSet {

// The reference under key, nil when the key is free.
CombinerItemRefRef At(const Dictionary& items, int32_t key);
// The key at a position of the set's order (a row of the image list).
int32_t KeyAt(const Dictionary& items, int position);

// Stores ref under the lowest free key at or above lastimageCount and leaves
// lastimageCount at that key. A nil ref, or one without a thumbnail, takes no
// key; false then.
bool Append(Dictionary& items, int32_t& lastimageCount, const CombinerItemRefRef& ref);
// The lowest free key counting from 0.
int32_t FirstFreeKey(const Dictionary& items);

// Drawn tries at a free parking key before the highest free one is taken.
constexpr int kParkingDraws = 100;
constexpr int32_t kLowestParkingKey = -9999;
// A free key from -9999 to -1 to park an image under: drawn at random, and
// after kParkingDraws taken keys the highest free one; none when all are taken.
std::optional<int32_t> ParkingKey(const Dictionary& items, RandomSource& random);

// Walks an image file, or a folder tree depth first in each folder's order,
// handing every file to addFile. A link is followed to its target; a folder
// is walked once: its canonical path goes into scannedFolders before its
// entries are read, so a tree with a link to an ancestor ends, and a folder
// that comes again brings nothing.
void WalkFolderitem(const FolderItemRef& item, Dictionary& scannedFolders,
                    const std::function<void(const FolderItemRef& file)>& addFile);
// The key scannedFolders holds for a folder.
std::string FolderKey(const FolderItem& folder);

} // namespace LayoutImageSet
