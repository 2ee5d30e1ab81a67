// The desktop's file manager, asked over the session bus
// (org.freedesktop.FileManager1) to show files selected in the folders that
// hold them. GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace FileManager {

// Asks the file manager to show the items (absolute paths) selected. False at
// once when there is no session bus; otherwise done is called later from the
// event loop with whether the file manager showed them, and why not.
bool ShowItems(const std::vector<std::string>& paths,
               std::function<void(bool shown, const std::string& why)> done);

} // namespace FileManager
