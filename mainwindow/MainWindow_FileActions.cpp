// File actions on what the browser has selected: information panels (also
// for the photo in the editor), favourites, quick look and showing a file in
// the file manager. Move To Trash is the browser's own command.
#include "mainwindow/MainWindow.h"

#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"

#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "sidebar/iPhotoItem.h"

namespace {

// The file a selected entry stands for: a file or folder entry's own, an
// iPhoto photo's image file; nil for a volume or anything else.
FolderItemRef selectedFile(const Variant& entry) {
  if (const auto item = entry.As<browserItem>())
    return item->item.As<FolderItem>();
  if (const auto photo = entry.As<iPhotoItem>())
    return photo->File();
  return nullptr;
}

} // namespace

void MainWindow::GetInfoMethod() {
  if (DisplayPane == 1) {
    if (PlumoraDocumentRef doc = Document(); doc && doc->File)
      FileInfoWindow::Show(doc->File);
    return;
  }
  if (DisplayPane != 0)
    return;
  multiViewFileBrowser& browser = imageBrowser();
  if (browser.SelectedCount() == 0) {
    if (const FolderItemRef shown = browser.currentView.As<FolderItem>())
      FileInfoWindow::Show(shown);
    return;
  }
  // The panels of one command run down and to the right from the stored place.
  FileInfoWindow* previous = nullptr;
  for (const Variant& entry : browser.SelectedItems()) {
    const FolderItemRef file = selectedFile(entry);
    if (!file)
      continue;
    FileInfoWindow& panel = FileInfoWindow::Show(file);
    if (previous) {
      panel.Left(previous->Left() + 10);
      panel.Top(previous->Top() + 10);
    }
    previous = &panel;
  }
}

void MainWindow::AddFavoritesMethod() {
  // The sidebar makes the folder; this command needs it and makes none.
  const FolderItemRef elements = otherSharedComponents::userElementsFolder();
  const FolderItemRef favorites = elements ? elements->Child("Favorites") : nullptr;
  if (!favorites || !favorites->Directory())
    return;
  for (const Variant& entry : imageBrowser().SelectedItems()) {
    const FolderItemRef file = selectedFile(entry);
    const FolderItemRef destination = file ? favorites->Child(file->Name()) : nullptr;
    // An entry of that name stays as it is.
    if (destination && !destination->Exists() && !destination->IsSymlink())
      FolderitemExtensions::MakeAlias(*file, *destination);
  }
}

void MainWindow::QuickLookMethod() {
  if (imageBrowser().SelectedCount() < 1)
    return;
  QuickLookWindow& look = QuickLookWindow::Instance();
  look.DisplayFile(imageBrowser().SelectedItem(0), false, "");
  look.Show();
}

// ---- Menu handlers

bool MainWindow::_FileGetInfo_Action() {
  GetInfoMethod();
  return true;
}

bool MainWindow::_FileAddToFavorites_Action() {
  AddFavoritesMethod();
  return true;
}

bool MainWindow::_FileQuickLook_Action() {
  QuickLookMethod();
  return false;
}

bool MainWindow::_FileShowInFinder_Action() {
  if (imageBrowser().SelectedCount() > 0)
    if (const FolderItemRef file = selectedFile(imageBrowser().SelectedItem(0)))
      FolderitemExtensions::Reveal(*file);
  return true;
}
