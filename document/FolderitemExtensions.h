// File helpers: for now the standard dialog for a file that could not be
// opened or saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"

class QWidget;

namespace FolderitemExtensions {

PD_LOCALIZED(kFileErrorOpenWithFolderItem, "FolderitemExtensions.kFileErrorOpenWithFolderItem",
             "<applicationName> Was Unable To Open The File \"<filename>\".")
PD_LOCALIZED(kFileErrorExplanationWithFolderitem,
             "FolderitemExtensions.kFileErrorExplanationWithFolderitem",
             "The file couldn't be used because <reason>.")
PD_LOCALIZED(kFileErrorParentisNIL, "FolderitemExtensions.kFileErrorParentisNIL",
             "The folder or disk that this file was in or intended to be in no longer exists. "
             "Suggest either selecting another file or using a different location.")
PD_LOCALIZED(kFileErrorReasonNotExists, "FolderitemExtensions.kFileErrorReasonNotExists",
             "the file no longer exists at this location, eiher it has been moved or deleted. "
             "Please either select the new file's location or choose a different file before "
             "trying again.")
PD_LOCALIZED(kFileErrorReasonBrokenAlias, "FolderitemExtensions.kFileErrorReasonBrokenAlias",
             "the file is a broken alias file. The original file that this alias points to "
             "cannot be found.")
PD_LOCALIZED(kFileErrorReasonCannotRead, "FolderitemExtensions.kFileErrorReasonCannotRead",
             "you do not have the correct permissions to read this file, please correct the "
             "permissions using the Finder and try again.")

struct FileErrorText {
  std::string message;
  std::string explanation;
};

// What the dialog says about opening file (mode 0); reason, when not empty,
// replaces the reason found from the file's state.
FileErrorText OpenErrorText(const FolderItem& file, const std::string& reason);

// The item a symbolic link leads to (through every link on the way), or the
// item itself when it is no link or its target is gone; a dead link thus
// comes back still a link. Nil stays nil.
FolderItemRef OriginalFile(const FolderItemRef& item);

// Shows the dialog for file (mode 0, open), modal; window is not used here.
void StandardFileErrorDialog(const FolderItemRef& file, int32_t mode, QWidget* window,
                             const std::string& reason);

// Replaces the message box (tests record what would be shown); empty restores it.
using DialogPresenter = std::function<void(const FileErrorText&)>;
void SetDialogPresenterForTesting(DialogPresenter presenter);

} // namespace FolderitemExtensions
