// The one library of borders in a run: every border file of the built-in and
// the user's "Borders" folders, read once, then the borders added during the
// run; and the names of the five border categories. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "borders/BorderModuleItem.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"

namespace BorderStorage {

PD_LOCALIZED(kDefaultCategoryName0, "BorderStorage.kDefaultCategoryName0", "My Frames");
PD_LOCALIZED(kDefaultCategoryName1, "BorderStorage.kDefaultCategoryName1", "category 1");
PD_LOCALIZED(kDefaultCategoryName2, "BorderStorage.kDefaultCategoryName2", "Category 2");
PD_LOCALIZED(kDefaultCategoryName3, "BorderStorage.kDefaultCategoryName3", "Category 3");
PD_LOCALIZED(kDefaultCategoryName4, "BorderStorage.kDefaultCategoryName4", "Category 4");

// The name of both border folders, in the resources and the user elements folder.
inline constexpr const char* kBordersFolderName = "Borders";

// Every border, in library order: the built-in folder's files by name, then
// the user folder's, then those added during the run.
inline std::vector<BorderModuleItemRef> item;
inline FolderItemRef DefaultBorderFolder;
inline FolderItemRef UsersCustomBorderFolder;
inline bool Loaded = false;

// Reads both folders on the first call of the run (creating the user's
// folder when it is missing); later calls do nothing.
void Load();
// Reads the file as a border and appends it; nothing for a file that is
// none, not a border file or cannot be read.
void Add(const FolderItemRef& file);
// The highest index of item: the number of borders minus 1, -1 when empty.
int32_t Count();
// The first border whose ID equals id without regard to case; nil when none.
BorderModuleItemRef FindByID(const std::string& id);
// Takes that very object out of item; its file is not touched.
void Remove(const BorderModuleItemRef& border);
// The name of category 0 to 4; empty for any other.
std::string CategoryName(int32_t category);

// Empties the library and forgets that it was loaded (tests).
void ResetForTesting();

} // namespace BorderStorage
