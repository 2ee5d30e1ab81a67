// The framework's save-file dialog: a modal chooser of a file name to write,
// offered with a file type's filter and a suggested name.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"

class QWidget;

class SaveAsDialog {
public:
  // The type whose filter the dialog shows and whose first extension a name
  // without one gets.
  FileTypeRef Filter;
  std::string SuggestedFileName;
  // The folder the dialog opens in; nil leaves it to the dialog.
  FolderItemRef InitialFolder;
  std::string Title;

  // The file the user chose (it need not exist); nil when cancelled.
  FolderItemRef ShowModal(QWidget* parent = nullptr);

  // Answers for the user instead of showing the dialog (tests), given the
  // dialog as it would show; an empty function restores it.
  static void SetAnswerForTesting(std::function<FolderItemRef(const SaveAsDialog&)> answer);
};
