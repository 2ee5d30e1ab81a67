// The program's one store of settings: values of the application's own
// preference domain, read with a default the caller chooses and written by
// assignment; nothing reaches the disk until a caller synchronises. A
// synchronisation that leaves the preference file untouched is logged with
// the last write. GUI thread only.
//
// Every key of the program, with the default its reader passes:
//   "usersFullName" "" / "usersContactLink" "" / "usersCopyright" "" /
//   "usersEmailApp" "Mail" / "userTagImages" true: the user's details;
//   "RecentItemCount" 0, "RecentItem"<n> "", "maxRecentLimit" 10: recent files;
//   "UpdateCheckLastCheck" now, "UpdateCheckPeriod" 0: the update check;
//   "uploads.IncludeMyDetails" false, "uploads.IncludeMetaData" true,
//   "uploadQueue.AutoHide" false: sharing;
//   "userElementsFolder": a folder the user chose for the user elements;
//   "MainWindow.Dimensions", "imageBrowser.currentView" "Default",
//   "imageBrowser.IconSize" 128, "imageBrowser.mode" 0, "rbToolBar.Mode" 0,
//   "rbToolBar.Size" 0, "RuzUvozoRididiStorage.currentCategory" 0,
//   "MainWindow.myStylesBar.visible" true, "MainWindow.AdvancedPanel.Visible"
//   false, "MainWindow.sidebar.iPhoto" / ".devices" / ".places" true,
//   "PreviewDisplayMetaData" true, "multiViewFileBrowser.splitter",
//   "PrintLayOutAddMessage" true, "SaveAsCopy.format" 0, "SaveAsCopy.Quality"
//   75, "SaveAsCopy.imageDimensionsScaleProportionally" true,
//   "SaveAsCopy.Dimensions", "QuickLookWindow.Dimensions" "",
//   "BorderSelector.Dimensions": the windows and their controls.
// Keys are compared exactly, letter case included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/Date.h"
#include "platform/framework/Variant.h"

namespace Preferences {

// The domain of every call: the application identifier, set by start-up
// before any read or write.
extern std::string ID;
// 0 after a successful Synchronize, -1000 after a failed one.
extern int32_t LastError;
// The preference file's modification date just before the last
// Synchronize; nil while the file did not exist.
extern std::optional<Date> LastPrefsUpdate;
// "Writing: <key> : <value as text>" (" : Dictionary" for a Dictionary) of
// the last write.
extern std::string lastWrittenValue;

// The stored value (numbers as doubles, texts, Booleans, dates,
// Dictionaries, Collections), or defaultValue when the key holds nothing or
// a value that cannot be converted to the default's kind (a list or a
// dictionary where a plain value is read, or the other way round); such a
// key is logged the first time.
Variant Value(const std::string& key, const Variant& defaultValue);

// Value(key) = v stores v in memory: Booleans, texts, colours (as their text),
// dates, Dictionaries and numbers; anything else (nil included) removes the key.
class ValueAssignment {
public:
  explicit ValueAssignment(std::string key) : key_(std::move(key)) {}
  void operator=(const Variant& value) const;

private:
  std::string key_;
};
ValueAssignment Value(const std::string& key);

// Writes the pending changes to the preference file.
void Synchronize();

} // namespace Preferences
