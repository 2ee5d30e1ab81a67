// The framework's SelectFolder: a modal chooser of one existing folder.
#pragma once

#include <functional>

#include "platform/framework/FolderItem.h"

// The folder the user chose; nil when the chooser was cancelled.
FolderItemRef SelectFolder();

// Answers for the user instead of showing the chooser (tests); an empty function restores it.
void SetSelectFolderAnswerForTesting(std::function<FolderItemRef()> answer);
