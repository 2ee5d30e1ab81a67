// The framework's open-file dialog: a modal chooser of one existing file of
// the types a filter names (file type names joined by ";", as FileType texts
// join), a sheet of its parent when one is given.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/FolderItem.h"

class QWidget;

// The file the user chose; nil when the dialog was cancelled. It starts in
// initialFolder when one is given.
FolderItemRef GetOpenFolderItem(const std::string& filter, const std::string& prompt = {},
                                QWidget* parent = nullptr,
                                const FolderItemRef& initialFolder = nullptr);

// Answers for the user instead of showing the dialog (tests), given the
// filter and the prompt; an empty function restores it.
void SetOpenFolderItemAnswerForTesting(
    std::function<FolderItemRef(const std::string& filter, const std::string& prompt)> answer);
