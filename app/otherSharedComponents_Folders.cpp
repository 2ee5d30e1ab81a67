/*
 * Finds or creates the folders the program works with and keeps some of them in file-wide
 * references between calls. The user elements folder comes first: the default photo folder, the
 * layouts and the favorites are children of it, so asking for one of them can bring up its dialogs
 * and can give nil. problemWith does the check and the creation in one, both for the choice stored
 * earlier and for each round of the loop in userElementsFolder.
 */
#include "app/otherSharedComponents.h"

#include "app/App.h"
#include "app/Preferences.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/SelectFolder.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace otherSharedComponents {
namespace {

FolderItemRef mResourcesFolder;
FolderItemRef mUsercreatedelements;
FolderItemRef mDefaultplumdocumentsfolder;

// Why folder cannot serve as the user elements folder, after trying to make
// it; "" when it can.
std::string problemWith(const FolderItem& folder) {
  FolderItemRef parent = folder.Parent();
  // A parent that is not there yet is made with the folder.
  if (parent && parent->Exists() && (!parent->IsWriteable() || !parent->IsReadable()))
    return parent->Name() + " is read/write protected, please either allow reading & writing to " +
           "this folder or choose a different folder.";
  if (folder.Exists() && !folder.Directory())
    return folder.Name() +
           " cannot be created because there is a file in it's location, please remove the " +
           "file or choose a different folder.";
  // CreateAsFolder runs on a second item for the same path because folder is const, so the error
  // code has to be read from attempt.
  FolderItem attempt(folder.path());
  attempt.CreateAsFolder();
  // Success is judged by the folder being there, whatever CreateAsFolder reported.
  if (!folder.Exists())
    return folder.Name() + " cannnot be created, I don't know why." +
           " The file system gave me an error: " + Str(attempt.LastErrorCode);
  return "";
}

// The folder the user chose earlier, while it can still be used.
FolderItemRef chosenFolder() {
  const std::string path = Preferences::Value("userElementsFolder", "").StringValue();
  FolderItemRef folder = path.empty() ? nullptr : FolderItem::FromPath(path);
  // A relative path is refused before problemWith, which would create the folder wherever the
  // program happens to run.
  if (!folder || !folder->path().is_absolute() || !problemWith(*folder).empty())
    return nullptr;
  return folder;
}

} // namespace

FolderItemRef ResourcesFolder() {
  if (!mResourcesFolder)
    mResourcesFolder = SpecialFolder::Resources();
  if (!mResourcesFolder) {
    System::DebugLog("Unable to find the application's resources folder");
    App::Instance().Quit(1);
  }
  return mResourcesFolder;
}

FolderItemRef userElementsFolder() {
  if (!mUsercreatedelements) {
    mUsercreatedelements = chosenFolder();
    if (!mUsercreatedelements)
      mUsercreatedelements = App::Instance().DataFolder();
    if (!mUsercreatedelements) {
      MsgBox("Critical Error: I'm unable to access the User Created Elements folder!");
      return nullptr;
    }
  }
  // Each round checks again, also the folder just picked. Cancelling the picker changes nothing,
  // so the dialog comes back while the problem lasts.
  for (;;) {
    const std::string problem = problemWith(*mUsercreatedelements);
    if (problem.empty())
      break;
    MessageDialog d;
    d.Icon = MessageDialog::GraphicCaution;
    d.Message = "There was a problem setting up the Plumora Duvida Documents Folder";
    d.Explanation = problem;
    d.ActionButton.Caption = "Choose another folder...";
    d.CancelButton.Caption = "Quit";
    d.CancelButton.Visible = true;
    if (d.ShowModal() == &d.CancelButton) {
      App::Instance().Quit(0);
      return nullptr;
    }
    if (FolderItemRef chosen = SelectFolder()) {
      // A picked "Pictures" becomes "Pictures/Plumora Duvida"; a picked folder of that name is
      // taken as it is.
      if (!TextEquals(chosen->Name(), "Plumora Duvida"))
        chosen = chosen->Child("Plumora Duvida");
      if (chosen) {
        // Stored before it is checked: if it proves unusable, chosenFolder drops it at the next
        // start.
        Preferences::Value("userElementsFolder") = chosen->NativePath();
        mUsercreatedelements = chosen;
      }
    }
    System::YieldToNextThread();
  }
  // Reached only with a folder that passed the check, and repeated at every call so that
  // SpecialFolder follows a new choice.
  SpecialFolder::SetUserElements(mUsercreatedelements);
  return mUsercreatedelements;
}

FolderItemRef DefaultPlumDocumentsFolder() {
  if (!mDefaultplumdocumentsfolder) {
    // A nil is not kept, so the next call tries again.
    FolderItemRef elements = userElementsFolder();
    if (!elements)
      return nullptr;
    mDefaultplumdocumentsfolder = elements->Child(kDefaultPhotoDirectoryName());
    if (mDefaultplumdocumentsfolder)
      mDefaultplumdocumentsfolder->CreateAsFolder();
  }
  return mDefaultplumdocumentsfolder;
}

namespace {
// The child of the user elements folder of that name, made when missing.
FolderItemRef userElementsChild(const std::string& name) {
  FolderItemRef elements = userElementsFolder();
  FolderItemRef child = elements ? elements->Child(name) : nullptr;
  if (child && !child->Exists())
    child->CreateAsFolder();
  return child;
}
} // namespace

FolderItemRef usersCustomLayoutsFolder() {
  return userElementsChild("Combiner Layouts");
}

FolderItemRef FavoritesFolder() {
  return userElementsChild("Favorites");
}

void ResetFoldersForTesting() {
  mResourcesFolder = nullptr;
  mUsercreatedelements = nullptr;
  mDefaultplumdocumentsfolder = nullptr;
  // SpecialFolder was given the folder too and has to forget it with the others.
  SpecialFolder::SetUserElements(nullptr);
}

} // namespace otherSharedComponents
