// The browser's rows: adding an entry, the list view's columns and cell
// painting, the status text, and reading and setting the selection.
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "browser/multiViewFileBrowserCells.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/VolumeItem.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "uikit/controls/ifkColors.h"

// Turns an entry into a row and queues what needs a thumbnail; starting the image getter is left
// to the caller. A null entry, a photo without an image path and a group that is no roll make no
// row, so row numbers can differ from positions in the source.
void multiViewFileBrowser::AddItem(const Variant& entry) {
  if (entry.IsNull())
    return;
  using Size = multiViewFileBrowserRows::SizeForm;
  multiViewFileBrowserRows::Row row;
  row.entry = entry;
  bool makesRow = true;
  std::optional<Variant> queued;
  auto b = entry.As<browserItem>();
  auto collection = entry.As<browserItemCollection>();
  auto photo = entry.As<IBrowserPhoto>();
  auto group = entry.As<IBrowserPhotoGroup>();
  // Form and size are set together because the cell is drawn by the one and sorted by the other.
  auto sized = [&](Size form, double size) {
    row.sizeForm = form;
    row.size = size;
  };
  if (b) {
    row.name = b->Name;
    queued = entry;
    if (auto f = b->item.As<FolderItem>()) {
      row.date = f->ModificationDate();
      // This type is tested before aliases and folders, so such an entry shows its own kind and a
      // byte size of 0 even if it is a directory on disk.
      if (FolderitemExtensions::isFileType(f, InternalFileTypes::PlumoraDuvidaDocument())) {
        row.kind = CoreFoundation::Kind(f);
        sized(Size::kBytes, 0);
      } else if (f->IsSymlink()) {
        // Tested ahead of Directory, so an alias is listed as an alias whatever it points to.
        row.kind = kAlias();
        sized(Size::kDash, 0);
      } else if (f->Directory()) {
        row.kind = kFolder();
        sized(Size::kDash, 0);
      } else {
        row.kind = CoreFoundation::Kind(f);
        sized(Size::kBytes, static_cast<double>(f->Length()));
      }
    } else if (auto v = b->item.As<VolumeItem>()) {
      row.kind = v->Media();
      sized(Size::kBytes, v->Capacity());
      if (v->myRef)
        row.date = v->myRef->ModificationDate();
    }
  } else if (collection) {
    row.name = collection->Name;
    sized(Size::kCount, collection->Count());
  } else if (photo && !photo->PhotoImagePath().empty()) {
    row.name = photo->PhotoCaption();
    row.kind = photo->PhotoMediaType();
    row.date = photo->PhotoDate();
    queued = entry;
  } else if (group && group->IsRoll()) {
    row.name = group->GroupName();
    row.kind = BrowserPhotoLibrary::kTypeAsString();
    sized(Size::kCount, group->Count());
    // A roll stands for its first photo in the thumbnail queue; an empty roll still gets its row
    // but queues nothing.
    if (IBrowserPhotoRef first = group->FirstPhoto())
      queued = Variant(first);
  } else {
    makesRow = false;
  }
  if (makesRow) {
    myRows.Append(row);
    if (queued)
      myImageGetter.item.push_back(*queued);
  }
  // During a refill the list is hidden, so thousands of added rows do not send a signal each.
  if (myListVisible)
    Q_EMIT ListChanged(Variant(), 0);
}

std::string multiViewFileBrowser::GetViewInfo() {
  const int32_t rows = Count();
  const int32_t selected = SelectedCount();
  std::string info;
  if (selected < 1) {
    info = std::to_string(rows) + " " + (rows == 1 ? kitem() : kItems());
  } else {
    info = Replace(kSelected(), "<x>", std::to_string(selected));
    info = Replace(info, "<t>", std::to_string(rows));
  }
  if (auto folder = currentView.As<FolderItem>()) {
    // Left empty when the free space is not known, so the text then omits it instead of showing
    // zero. A freeSpaceOf that is set takes the place of the volume lookup.
    std::optional<double> free;
    if (freeSpaceOf) {
      free = freeSpaceOf(folder);
    } else if (auto volume = FolderitemExtensions::Volume(*folder)) {
      free = volume->AvailableSpace();
    }
    if (free)
      info += ", " + FolderitemExtensions::AsFileSize(*free, ".00") + " " + kFreeSpace();
  }
  return info;
}

int32_t multiViewFileBrowser::ColumnPosition(const std::string& heading) const {
  // Columns are found by their heading's text, so the headings must be set before anyone asks. An
  // unknown heading gives 0, the name column, which a caller cannot tell from a real match.
  for (int c = 0; c < myRows.columnCount(); ++c)
    if (TextEquals(myRows.headerData(c, Qt::Horizontal).toString().toStdString(), heading))
      return c;
  return 0;
}

void multiViewFileBrowser::ListView_Open() {
  myRows.SetHeadings({QString::fromStdString(kName()), "Kind", QString::fromStdString(kFileSize()),
                      QString::fromStdString(kModDate())});
  QHeaderView* header = ListView.header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  // The first width is not used: the name column stretches over what the other three leave.
  const int widths[] = {0, 80, 80, 180};
  for (int c = 1; c < 4; ++c) {
    header->setSectionResizeMode(c, QHeaderView::Interactive);
    header->resizeSection(c, widths[c]);
  }
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  // The header flips its indicator on a click before it reports it; the order
  // is the browser's own, so that every click on the sorted heading reverses it.
  connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
    // Compares with the old sortColumn, so it has to come before the assignment below. Clicks on
    // one heading give ascending, descending, ascending; a click on another heading starts at
    // ascending again. RemoveAllItems sets the column to -1, so a refilled list starts afresh too.
    sortOrder = section == sortColumn && sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder;
    sortColumn = section;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, sortOrder);
    myRows.sort(section, sortOrder);
  });
  myRows.SetHeadingAlignment(ColumnPosition(kFileSize()), Qt::AlignRight | Qt::AlignVCenter);
  // Leaves a space one row height wide before the name, where drawRowIcon puts its slightly
  // smaller icon.
  myCells->NameOffset(myCells->RowHeight());
}

bool multiViewFileBrowser::ListView_CellBackgroundPaint(::Graphics& g, int row, int) {
  // Selected rows are left to the caller by returning false; drawRowIcon repeats the two striped
  // colours for its own background, so they must change together.
  if (isItemSelected(row))
    return false;
  g.ForeColor = row % 2 == 0 ? ifkColors::listRowColorEven() : ifkColors::listRowColorOdd();
  g.FillRect(0, 0, g.Width(), g.Height());
  return true;
}

bool multiViewFileBrowser::ListView_CellTextPaint(::Graphics& g, int row, int column, int x, int) {
  g.TextFont = "System";
  g.TextSize = listViewTextSize;
  const int baseline = static_cast<int>((g.Height() - g.TextHeight()) / 2 + g.TextAscent());
  const QString text = myRows.Text(row, column);
  if (column == ColumnPosition(kModDate())) {
    const std::string s = text.toStdString();
    // The first 15 bytes are the date's sort key and are not drawn. A text no longer than that has
    // no visible part, and the cell stays blank.
    if (s.size() > 15)
      g.DrawString(s.substr(15), x, baseline);
    return true;
  }
  if (column == ColumnPosition(kFileSize())) {
    std::string s = text.toStdString();
    // The size's sort key ends at the first space, and later spaces belong to the visible text:
    // "2048 2 KB" is drawn as "2 KB". A text without a space is drawn whole.
    const size_t space = s.find(' ');
    if (space != std::string::npos)
      s = s.substr(space + 1);
    g.DrawString(s, static_cast<int>(g.Width() - (g.StringWidth(s) + 5)), baseline);
    return true;
  }
  if (column == ColumnPosition(kName()) && !item(row).IsNull()) {
    // Only the icon is drawn here; returning false leaves the name itself to the caller.
    drawRowIcon(g, row);
    return false;
  }
  return false;
}

void multiViewFileBrowser::drawRowIcon(::Graphics& g, int row) {
  const Variant e = item(row);
  // In a row 20 high the icon is 16 square, with 2 pixels free above and below.
  const int square = myCells->RowHeight() - 4;
  ExtendedPictureRef picture;
  IconRef icon = nullptr;
  bool dimmed = false;
  // A collection's picture is the interface's, not a photo.
  bool photograph = true;
  if (auto photo = e.As<IBrowserPhoto>()) {
    picture = photo->KeptPreview();
  } else if (auto group = e.As<IBrowserPhotoGroup>()) {
    if (group->IsRoll() && group->Count() > 0)
      if (IBrowserPhotoRef first = group->FirstPhoto())
        picture = first->KeptPreview();
  } else if (auto b = e.As<browserItem>()) {
    // The icon is fetched at the first paint that needs it and only while there is no image, which
    // takes precedence.
    if (!b->image && !b->iconRef)
      b->GetIconRef();
    if (b->image)
      picture = b->image;
    else
      icon = b->iconRef;
    dimmed = !b->Visible();
  } else if (auto collection = e.As<browserItemCollection>()) {
    if (collection->SmallIcon)
      picture = ExtendedPicture::CreateConvertingToCGImage(collection->SmallIcon);
    photograph = false;
  }
  if (!picture && !icon) {
    if (genericIcon)
      g.DrawPicture(*genericIcon, 0, 2, square, square);
    return;
  }
  {
    ::Graphics scratch(*listViewIconCheater);
    const bool selected = isItemSelected(row);
    if (selected && ListView.isEnabled() && ListView.window()->isActiveWindow() && haveFocus)
      scratch.ForeColor = ifkColors::iAppsHighLightColor();
    else if (selected)
      scratch.ForeColor = ifkColors::SecondaryHighlightColor();
    else
      scratch.ForeColor =
          row % 2 == 0 ? ifkColors::listRowColorEven() : ifkColors::listRowColorOdd();
    // The scratch picture still holds the row drawn before, so it is filled first. All of it is
    // then copied into the cell, not just the icon's square, which is why the fill must match the
    // row's background.
    scratch.FillRect(0, 0, 32, 32);
    if (picture && picture->Width() > 0 && picture->Height() > 0) {
      const QRect fit = FitInSquare(square, picture->Width(), picture->Height());
      if (PictureRef p = photograph ? shownThumbnails_.Get(picture->Picture()) : picture->Picture())
        scratch.DrawPicture(*p, fit.x(), fit.y(), fit.width(), fit.height());
    } else if (icon) {
      const QPixmap pm =
          IconRefGetQIcon(icon).pixmap(square, square, dimmed ? QIcon::Disabled : QIcon::Normal);
      scratch.Handle()->drawPixmap(QRect(0, 0, square, square), pm);
    }
    // Painting on the picture must be finished before the picture is drawn into the cell.
    scratch.end();
  }
  g.DrawPicture(*listViewIconCheater, 0, 2);
}

// ---- Rows and the selection

int32_t multiViewFileBrowser::Count() const {
  return myRows.rowCount();
}

Variant multiViewFileBrowser::item(int32_t index) const {
  return myRows.Entry(index);
}

bool multiViewFileBrowser::isItemSelected(int32_t index) const {
  // Callers rely on this for -1, the hit test's answer for empty space.
  if (index < 0 || index >= Count())
    return false;
  return ListView.selectionModel()->isRowSelected(index, QModelIndex());
}

void multiViewFileBrowser::isItemSelected(int32_t index, bool selected) {
  if (index < 0 || index >= Count())
    return;
  // With single selection the old row is cleared first, so at most one row stays selected.
  if (!AllowMultiSelect() && selected)
    ListView.selectionModel()->clearSelection();
  ListView.selectionModel()->select(
      myRows.index(index, 0),
      (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
          QItemSelectionModel::Rows);
}

// Goes through the selection's ranges once instead of asking the model about each row.
// SelectedCount, ListIndex and SelectedItem each build this list anew, so a loop over many rows
// should fetch it once beforehand, as painting does.
std::vector<bool> multiViewFileBrowser::SelectedRows() const {
  const int32_t rows = Count();
  const int columns = myRows.columnCount();
  std::vector<bool> selected(static_cast<size_t>(rows), false);
  const QItemSelectionModel& model = *ListView.selectionModel();
  for (const QItemSelectionRange& range : model.selection()) {
    if (!range.isValid() || range.parent().isValid())
      continue;
    // A range over some columns only selects a row with the others.
    const bool whole = range.left() == 0 && range.right() == columns - 1;
    // Only rows that exist are marked, and the slower isRowSelected is asked only for a range that
    // misses some columns.
    for (int32_t i = std::max(range.top(), 0); i <= std::min(range.bottom(), rows - 1); ++i)
      if (!selected[static_cast<size_t>(i)])
        selected[static_cast<size_t>(i)] = whole || model.isRowSelected(i, QModelIndex());
  }
  return selected;
}

int32_t multiViewFileBrowser::SelectedCount() const {
  const std::vector<bool> selected = SelectedRows();
  return static_cast<int32_t>(std::count(selected.begin(), selected.end(), true));
}

// The entries are copied out in row order, so a caller can remove rows while it goes through the
// result, as the move to the Trash does.
std::vector<Variant> multiViewFileBrowser::SelectedItems() const {
  const std::vector<bool> selected = SelectedRows();
  std::vector<Variant> items;
  for (size_t i = 0; i < selected.size(); ++i)
    if (selected[i])
      items.push_back(item(static_cast<int32_t>(i)));
  return items;
}

Variant multiViewFileBrowser::SelectedItem(int32_t index) const {
  const std::vector<bool> selected = SelectedRows();
  // The index counts selected rows only, as k moves on just for those: with rows 2, 5 and 7
  // selected, index 1 gives the entry of row 5. A negative index or one past the last selected row
  // throws.
  for (size_t i = 0, k = 0; index >= 0 && i < selected.size(); ++i)
    if (selected[i] && k++ == static_cast<size_t>(index))
      return item(static_cast<int32_t>(i));
  throw OutOfBoundsException();
}

int32_t multiViewFileBrowser::ListIndex() const {
  const std::vector<bool> selected = SelectedRows();
  // With several rows selected the topmost one is the answer, whichever was clicked last.
  const auto first = std::find(selected.begin(), selected.end(), true);
  return first == selected.end() ? -1 : static_cast<int32_t>(first - selected.begin());
}

void multiViewFileBrowser::ListIndex(int32_t row) {
  if (row < 0 || row >= Count()) {
    ListView.selectionModel()->clearSelection();
    return;
  }
  ListView.selectionModel()->select(myRows.index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
  // The current index moves along so that the list's own keyboard steps start from this row;
  // NoUpdate leaves the selection just made alone.
  ListView.selectionModel()->setCurrentIndex(myRows.index(row, 0), QItemSelectionModel::NoUpdate);
}

void multiViewFileBrowser::Remove(const browserItemRef& entry) {
  // Matches the very same object, not an equal name. The null test matters because rows of photos
  // or groups also give a null browserItem, and a null entry would match them. The loop ends at
  // the first removal, as later rows have moved up; reporting and repainting are left to the
  // caller.
  for (int32_t i = 0; i < Count(); ++i)
    if (entry && item(i).As<browserItem>() == entry) {
      myRows.removeRow(i);
      return;
    }
}
