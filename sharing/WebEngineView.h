// The log-in view's Qt WebEngine engine as a plug-in: Qt WebEngine and the
// Qt Quick and Qml behind it are loaded only when the first log-in view is
// made, never at start-up. The file lies in plumora-duvida/views beside
// libplumora_platform (LibraryPlugins.h).
#pragma once

#include <memory>

#include "sharing/HTMLViewerEngine.h"

namespace WebEngineView {

inline constexpr const char* kPluginFolder = "views";
inline constexpr const char* kPluginFile = "plumora-webengine-view.so";
inline constexpr const char* kEntryName = "pd_webengine_view_entry";

// What the plug-in's entry returns.
struct Entry {
  std::unique_ptr<HTMLViewerEngine> (*make)();
};

} // namespace WebEngineView
