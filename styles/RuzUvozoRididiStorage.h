// The one catalogue of 1-Click styles in a run: every style file of the
// built-in and the user's folders, read once, then the styles made or
// installed during the run; the six category names, the category the styles
// strip shows, and the sample photo previews are rendered on. It also owns
// the PUT8 string functions by name (document/PUT8String.h). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/PUT8String.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"
#include "styles/RuzUvozoRididi.h"

namespace RuzUvozoRididiStorage {

PD_LOCALIZED(kDefaultCategory1, "RuzUvozoRididiStorage.kDefaultCategory1", "Kelva Favorites");
PD_LOCALIZED(kDefaultCategory2, "RuzUvozoRididiStorage.kDefaultCategory2", "Artistic");
PD_LOCALIZED(kDefaultCategory3, "RuzUvozoRididiStorage.kDefaultCategory3", "Romantic");
PD_LOCALIZED(kDefaultCategory4, "RuzUvozoRididiStorage.kDefaultCategory4", "Quick Fixes");
PD_LOCALIZED(kDefaultCategory5, "RuzUvozoRididiStorage.kDefaultCategory5", "Camera Effects");
PD_LOCALIZED(kDefaultCategoryNameUsers, "RuzUvozoRididiStorage.kDefaultCategoryNameUsers",
             "My Styles");
PD_LOCALIZED(kOneClickNameMultiple, "RuzUvozoRididiStorage.kOneClickNameMultiple",
             "1-Click Styles");

// The name of both style folders, in the resources and the user elements folder.
inline constexpr const char* kWondersFolderName = "1-Click Styles";
// The sample photo of the resources folder.
inline constexpr const char* kPreviewImageName = "1-ClickStyleExample.jpg";
// The category of the user's own styles.
inline constexpr int32_t kUsersCategory = 5;

// Every style of the run, in catalogue order: the built-in folder's files by
// name, then the user folder's, then those added during the run.
inline std::vector<RuzUvozoRididiRef> Wonders;
// The two "1-Click Styles" folders; nil until Load.
inline FolderItemRef DefaultWondersFolder;
inline FolderItemRef usersCustomWondersFolder;
// The category names, position = category number; filled by Load.
inline std::vector<std::string> CategoryName;
// What Count and item work on; -1 means every style.
inline int32_t currentCategory = 0;
inline bool Loaded = false;

// Reads both folders on the first call of the run (creating the user's
// folder when it is missing); later calls do nothing.
void Load();
// The number of styles in the current category (of all with -1).
int32_t Count();
// The i-th style (from 0) of the current category; nil past its end.
RuzUvozoRididiRef item(int32_t index);
// Reads the file as a style and lists it; nothing for a file that is none,
// not a style file or cannot be read. The file stays where it is.
void Add(const FolderItemRef& file);
// Lists the style at the end; one without a File first gets a file in the
// user's folder and is written. False, listing nothing, when that write
// failed (the style's LastErrorMessage says why).
bool Add(const RuzUvozoRididiRef& style);
// Takes that very object out of the list; its file is not touched.
void Remove(const RuzUvozoRididiRef& style);
// The highest category number: 5 once loaded, -1 before.
int32_t CategoryCount();
// The sample photo, read anew at each call; nil when it cannot be read.
PictureRef PreviewImage();

// Empties the catalogue and forgets that it was loaded (tests).
void ResetForTesting();

} // namespace RuzUvozoRididiStorage
