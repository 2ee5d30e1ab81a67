// The framework's file dialogs: a modal chooser of one file to open and one
// of a file to save, each with its test answer.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/FolderItem.h"

// The file the user chose to open (nil when cancelled). filter is the file
// types' names, each followed by ";" (shown as the prompt's hint only).
FolderItemRef GetOpenFolderItem(const std::string& filter, const std::string& prompt = "");
// The file the user chose to save to, starting at defaultName; nil when cancelled.
FolderItemRef GetSaveFolderItem(const std::string& filter, const std::string& defaultName);

// Answer for the user instead of showing a dialog (tests); an empty function restores it.
void SetOpenFolderItemAnswerForTesting(std::function<FolderItemRef(const std::string& prompt)> a);
void SetSaveFolderItemAnswerForTesting(
    std::function<FolderItemRef(const std::string& defaultName)> a);
