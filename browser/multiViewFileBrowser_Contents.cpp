// Showing a place: the refill of the rows, the update lock around it, the
// redraw of the current view, selecting all or none, and the Trash.
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "app/SideBarCollection.h"
#include "app/otherSharedComponents.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "document/FolderitemExtensions.h"
#include "document/VolumeItem.h"

namespace {

// Whether two places are the same: the same folder on disk, or the very same object.
bool samePlace(const Variant& a, const Variant& b) {
  if (auto fa = a.As<FolderItem>()) {
    auto fb = b.As<FolderItem>();
    return fb && fa->path() == fb->path();
  }
  const ObjectRef o = a.As<Object>();
  return o && o == b.As<Object>();
}

} // namespace

int32_t multiViewFileBrowser::LockUpdates() {
  int32_t state = 0;
  if (myListVisible)
    state += 1;
  if (ListView.hasFocus())
    state += 2;
  setListVisible(false);
  return state;
}

void multiViewFileBrowser::UnlockUpdates(int32_t state) {
  if (state & 1)
    setListVisible(true);
  if (state & 2)
    ListView.setFocus();
  Update();
}

void multiViewFileBrowser::FocusView() {
  if (intMode == 1)
    ListView.setFocus(Qt::OtherFocusReason);
  else
    IconView.setFocus(Qt::OtherFocusReason);
}

void multiViewFileBrowser::RemoveAllItems() {
  currentView = Variant();
  myRows.removeRows(0, myRows.rowCount());
  // Rows added next come in their place's order: no column is sorted, so the
  // heading shows no order and the next click on it sorts A to Z.
  sortColumn = -1;
  sortOrder = Qt::AscendingOrder;
  ListView.header()->setSortIndicatorShown(false);
  ListView.header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void multiViewFileBrowser::ReloadCurrentView() {
  DisplayItem(currentView);
}

void multiViewFileBrowser::listFolder(const FolderItemRef& given) {
  FolderItemRef folder = given;
  if (folder->IsSymlink() && folder->Parent()) {
    FolderItemRef target = otherSharedComponents::resolveAlias(folder);
    folder = target ? target : folder;
  }
  if (folder->IsSymlink())
    return;
  for (const FolderItemRef& child : folder->Items()) {
    if (!child || !(child->Exists() || child->IsSymlink()))
      continue;
    if (child->Visible() || showInvisibles)
      AddItem(Variant(std::make_shared<browserItem>(child)));
  }
  currentView = Variant(folder);
}

void multiViewFileBrowser::DisplayItem(const Variant& given) {
  // A copy: the place may be currentView itself, which the refill clears.
  const Variant place = given;
  const Variant previous = currentView;
  const bool hadSelection = SelectedCount() > 0;
  const int32_t scroll = ScrollPosition();
  setListVisible(false);
  RemoveAllItems();
  const int32_t state = LockUpdates();
  myImageGetter.StopSafely();
  myImageGetter.item.clear();
  myImageGetter.WarmUp();

  FolderItemRef folder = place.As<FolderItem>();
  auto b = place.As<browserItem>();
  bool volumeWithoutRoot = false;
  if (!folder && b) {
    if (auto f = b->item.As<FolderItem>()) {
      folder = f;
    } else if (auto v = b->item.As<VolumeItem>()) {
      folder = v->myRef;
      volumeWithoutRoot = !folder;
    }
  }
  bool shown = false;
  if (folder) {
    listFolder(folder);
    shown = !currentView.IsNull();
  } else if (b || volumeWithoutRoot) {
    // An entry that stands for no folder shows nothing.
  } else if (auto collection = place.As<browserItemCollection>()) {
    for (int32_t i = 0; i < collection->Count(); ++i)
      AddItem(collection->Item(i));
    currentView = place;
    shown = true;
  } else if (auto group = place.As<IBrowserPhotoGroup>()) {
    for (int32_t i = 0; i < group->Count(); ++i)
      AddItem(group->Item(i));
    currentView = place;
    shown = true;
  } else if (auto section = std::dynamic_pointer_cast<SideBarCollection>(place.ObjectValue())) {
    for (const SideBarItemRef& entry : section->item) {
      auto made = std::make_shared<browserItem>();
      made->Name = entry->Caption;
      made->item = entry->Tag;
      AddItem(Variant(made));
    }
    currentView = place;
    shown = true;
  }
  if (shown) {
    // A place newly shown starts at its top in every view; the same place
    // shown again keeps its position.
    if (samePlace(previous, currentView)) {
      ScrollPosition(scroll);
    } else {
      IconViewScrollbar.setValue(0);
      ListView.verticalScrollBar()->setValue(0);
    }
    Q_EMIT ListChanged(currentView, scroll);
  }
  UnlockUpdates(state);
  queueRowsOnScreenFirst();
  myImageGetter.pixelSize = keptThumbnailSize();
  myImageGetter.Run();
  setListVisible(true);
  // The refill dropped the selection.
  if (hadSelection)
    fire_SelectionChanged();
}

std::pair<int32_t, int32_t> multiViewFileBrowser::rowsOnScreen() {
  const int32_t n = Count();
  if (n == 0)
    return {0, -1};
  if (intMode == 1) {
    const QModelIndex top = ListView.indexAt(QPoint(1, 1));
    const QModelIndex bottom = ListView.indexAt(QPoint(1, ListView.viewport()->height() - 1));
    return {top.isValid() ? top.row() : 0, bottom.isValid() ? bottom.row() : n - 1};
  }
  const Grid grid = gridPass();
  // Row k of cells spans y0 + k * CH to y0 + (k + 1) * CH.
  const int H = IconView.height();
  const int CH = std::max(grid.CH, 1);
  const int firstRow = std::max(0, -grid.y0 / CH);
  int lastRow = firstRow;
  while (grid.y0 + (lastRow + 1) * CH < H)
    ++lastRow;
  return {std::min(n - 1, firstRow * grid.N), std::min(n - 1, (lastRow + 1) * grid.N - 1)};
}

std::unordered_set<const Object*> multiViewFileBrowser::entriesOnScreen() {
  std::unordered_set<const Object*> shown;
  const auto [first, last] = rowsOnScreen();
  for (int32_t row = first; row <= last; ++row) {
    const Variant e = item(row);
    if (auto group = e.As<IBrowserPhotoGroup>()) {
      if (IBrowserPhotoRef photo = group->FirstPhoto())
        shown.insert(photo.get());
    } else if (ObjectRef o = e.ObjectValue()) {
      shown.insert(o.get());
    }
  }
  return shown;
}

void multiViewFileBrowser::queueRowsOnScreenFirst() {
  myImageGetter.TakeFirst(entriesOnScreen());
}

void multiViewFileBrowser::cellsMoved() {
  if (myImageGetter.Running())
    myReorderTimer.start();
}

int32_t multiViewFileBrowser::keptThumbnailSize() const {
  constexpr int kLeast = 16, kMost = 512;
  return std::clamp(static_cast<int32_t>(std::ceil(iconViewSize * IconView.devicePixelRatioF())),
                    kLeast, kMost);
}

void multiViewFileBrowser::remakeThumbnails() {
  const int32_t wanted = keptThumbnailSize();
  if (wanted == myImageGetter.pixelSize)
    return;
  // What the pass in hand made stays; what it had not made yet is made at
  // the new size with the rest.
  myImageGetter.StopSafely();
  myImageGetter.item.clear();
  const auto remade = [wanted](const IBrowserPhotoRef& photo) {
    return photo && photo->KeptPreviewSize() != 0 && photo->KeptPreviewSize() != wanted;
  };
  for (int32_t i = 0; i < Count(); ++i) {
    const Variant entry = item(i);
    if (auto b = entry.As<browserItem>(); b && b->thumbnailSize != 0 && b->thumbnailSize != wanted)
      myImageGetter.item.push_back(entry);
    else if (auto photo = entry.As<IBrowserPhoto>(); remade(photo))
      myImageGetter.item.push_back(entry);
    else if (auto group = entry.As<IBrowserPhotoGroup>(); group && group->IsRoll())
      if (IBrowserPhotoRef first = group->FirstPhoto(); remade(first))
        myImageGetter.item.push_back(Variant(first));
  }
  myImageGetter.pixelSize = wanted;
  if (myImageGetter.item.empty())
    return;
  queueRowsOnScreenFirst();
  myImageGetter.Run();
}

void multiViewFileBrowser::Update() {
  if (intMode == 0 || intMode == 2) {
    UpdateIconView();
    if (intMode == 2)
      updatePreviewCanvas();
  } else {
    // The visible rows show the new rows and thumbnails.
    ListView.viewport()->update();
  }
}

void multiViewFileBrowser::SelectAll() {
  setListVisible(false);
  if (Count() > 0) {
    if (AllowMultiSelect())
      ListView.selectAll();
    else
      for (int32_t i = 0; i < Count(); ++i)
        isItemSelected(i, true);
  }
  setListVisible(true);
  fire_SelectionChanged();
  Update();
}

void multiViewFileBrowser::UnselectAll() {
  setListVisible(false);
  ListView.selectionModel()->clearSelection();
  setListVisible(true);
  fire_SelectionChanged();
  Update();
}

bool multiViewFileBrowser::_FileMoveToTrash_Action() {
  std::vector<FolderItemRef> failed;
  bool removed = false;
  // One report of the new selection once every row is gone, not one per row.
  setListVisible(false);
  for (const Variant& entry : SelectedItems()) {
    auto b = entry.As<browserItem>();
    FolderItemRef file = b ? b->item.As<FolderItem>() : nullptr;
    if (!file)
      continue;
    // A row goes only when its file reached the Trash.
    if (FolderitemExtensions::MoveToTrash(*file).empty()) {
      Remove(b);
      removed = true;
    } else {
      failed.push_back(file);
    }
  }
  setListVisible(true);
  if (removed) {
    fire_SelectionChanged();
    Update();
  }
  if (!failed.empty())
    FolderitemExtensions::StandardFileErrorDialog(failed.front(), FolderitemExtensions::kModeOpen,
                                                  window(), "");
  return true;
}
