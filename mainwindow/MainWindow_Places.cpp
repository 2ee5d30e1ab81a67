// Showing places in the browser: the path bar over the place shown and its
// back history, the View menu's ways of listing a place, and the browser's
// toolbar items for the selection.
#include "mainwindow/MainWindow.h"

#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"

#include "app/App.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "document/InternalFileTypes.h"
#include "imagefiles/ImageIO.h"
#include "platform/shell/Volumes.h"
#include "sidebar/iPhotoAlbum.h"
#include "sidebar/iPhotoItem.h"
#include "sidebar/iPhotoRoll.h"

namespace {

// The segment of one folder of a chain: its name (a volume's root: the
// volume's name, else its path when it has no name), its icon, and the folder
// as its tag.
SegmentViewPieceRef folderSegment(const FolderItemRef& folder, const PictureRef& icon,
                                  bool volumeRoot) {
  auto piece = std::make_shared<SegmentViewPiece>();
  if (volumeRoot)
    piece->Caption = Volumes::Current().Query(folder->NativePath()).name;
  if (piece->Caption.empty())
    piece->Caption = folder->Name().empty() ? folder->NativePath() : folder->Name();
  piece->icon = icon;
  piece->Tag = Variant(folder);
  return piece;
}

} // namespace

void MainWindow::DisplayPath(const Variant& place, bool skipHistory, int32_t scrollPosition) {
  ifkPathBar& bar = myPathBar();
  const FolderItemRef folder = place.As<FolderItem>();
  const auto album = place.As<iPhotoAlbum>();
  const auto roll = place.As<iPhotoRoll>();
  if (const auto collection = place.As<browserItemCollection>(); collection && !folder) {
    if (!skipHistory)
      bar.AddHistory(0);
    bar.RemoveWholePath();
    auto piece = std::make_shared<SegmentViewPiece>();
    piece->Caption = collection->Name;
    piece->icon = collection->SmallIcon;
    piece->Tag = place;
    bar.AddItem(piece, true);
    return;
  }
  if (!folder && !album && !roll)
    return;
  bar.AddHistory(scrollPosition);
  bar.RemoveWholePath();
  if (folder) {
    // From the place up to the root of its volume, each inserted before the
    // last.
    const std::string root = Volumes::Current().RootOf(folder->NativePath());
    FolderItemRef f = folder;
    for (int depth = 0; f && depth < 256; ++depth) {
      const bool atRoot = f->NativePath() == root;
      bar.Insert(0, folderSegment(f, SmallIcon(f), atRoot), false);
      if (atRoot)
        break;
      FolderItemRef up = f->Parent();
      if (up && up->path() == f->path())
        break;
      f = up;
    }
  } else if (album) {
    bar.AddItem(album->Name, album->Icon, place);
  } else {
    const Variant first = otherSharedComponents::iPhotolibrary
                              ? otherSharedComponents::iPhotolibrary->Item(1)
                              : Variant();
    if (const auto library = first.As<iPhotoAlbum>())
      bar.AddItem(library->Name, library->Icon, first);
    bar.AddItem(roll->Name, roll->Icon, place);
  }
  bar.Update();
}

void MainWindow::updateBrowserToolButtons() {
  multiViewFileBrowser& browser = imageBrowser();
  Toolbar* bar = &rbToolBar();
  const int32_t n = browser.SelectedCount();
  if (n == 1 && App::Instance().QuickLookOpen) {
    QuickLookWindow::Instance().RemoveAllItems();
    QuickLookWindow::Instance().DisplayFile(browser.SelectedItem(0), false, "");
  }
  ToolButtons::ChangeButtonEnabled(bar, ToolItemID("QuickLook"), n > 0);
  ToolButtons::ChangeButtonEnabled(bar, ToolItemID("getInfo"), n > 0);
  ToolButtons::ChangeButtonEnabled(bar, ToolItemID("Print"), true);
  ToolButtons::ChangeButtonEnabled(bar, ToolItemID("favoritesAdd"), n > 0);
  bool editable = false;
  if (n == 1) {
    const Variant selected = browser.SelectedItem(0);
    if (const auto entry = selected.As<browserItem>()) {
      if (const FolderItemRef f = entry->item.As<FolderItem>())
        editable =
            ImageIO::CanOpen(f) || ImageIO::Match(InternalFileTypes::PlumoraDuvidaDocument(), f);
    } else if (const auto photo = selected.As<iPhotoItem>()) {
      editable = ImageIO::CanOpen(photo->File());
    }
  }
  ToolButtons::ChangeButtonEnabled(bar, ToolItemID("openInEditor"), editable);
}

// ---- Menu handlers

bool MainWindow::_ViewAsIcons_Action() {
  imageBrowser().Mode(0);
  return true;
}

bool MainWindow::_ViewAsList_Action() {
  imageBrowser().Mode(1);
  return true;
}

bool MainWindow::_ViewAsColumns_Action() {
  imageBrowser().Mode(2);
  return true;
}

bool MainWindow::_ViewShowHiddenFiles_Action() {
  imageBrowser().showInvisibles = !imageBrowser().showInvisibles;
  imageBrowser().DisplayItem(imageBrowser().currentView);
  return true;
}
