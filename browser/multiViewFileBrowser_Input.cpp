// The mouse and the keyboard in the views: presses, the selection band,
// double-clicks, the wheel, keys, type-select and highlighting by name.
#include <cmath>
#include <cstdlib>

#include "browser/IBrowserPhotoLibrary.h"
#include "browser/multiViewFileBrowser.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// An empty key or one of several bytes gives -1. The cast keeps bytes above 127 positive, so they
// cannot be taken for that -1.
int keyCode(const std::string& key) {
  return key.size() == 1 ? static_cast<unsigned char>(key[0]) : -1;
}

// The name the views show for an entry.
std::string nameOf(const Variant& e) {
  if (auto b = e.As<browserItem>())
    return b->Name;
  if (auto c = e.As<browserItemCollection>())
    return c->Name;
  if (auto p = e.As<IBrowserPhoto>())
    return p->PhotoCaption();
  if (auto g = e.As<IBrowserPhotoGroup>())
    return g->GroupName();
  return "";
}

// A press becomes a drag only past 5 pixels on one axis: from (10, 10), (15, 15) is still a click
// and (16, 10) is a drag. Without a starting point nothing has moved.
bool moved(const std::optional<QPoint>& from, int x, int y) {
  return from && (std::abs(x - from->x()) > 5 || std::abs(y - from->y()) > 5);
}

} // namespace

// The press chooses the drag mode that MouseDrag and MouseUp go by: 0 is idle, 2 may become a drag
// of files, 3 may become a selection band, and 1 is a band being drawn. A contextual click leaves
// the selection and mode as they were.
bool multiViewFileBrowser::IconView_MouseDown(int x, int y) {
  if (IconView.IsContextualClick())
    return false;
  IconView.setFocus();
  const int K = itemInIconViewAtXY(x, y);
  const bool multi = AllowMultiSelect();
  if (Keyboard::AsyncCommandKey() && multi) {
    if (K >= 0)
      isItemSelected(K, !isItemSelected(K));
  } else if (Keyboard::AsyncShiftKey() && K >= 0 && SelectedCount() > 0 && multi) {
    // The range runs from the first selected row, not from the last one clicked, and deselects
    // nothing. With 3 and 8 selected, a shift-click on 5 gives 3, 4, 5 and 8.
    const int A = ListIndex();
    for (int i = std::min(A, K); i <= std::max(A, K); ++i)
      if (!isItemSelected(i))
        isItemSelected(i, true);
  } else if (!isItemSelected(K)) {
    // Reached only for an unselected cell, so pressing on one of several selected entries keeps
    // them all for a drag. In empty space K is -1, which clears the selection.
    ListIndex(K);
  }
  UpdateIconView();
  const double now = System::Ticks();
  if (now - iconViewLastClickTime <= CoreFoundation::DoubleClickTime() && K >= 0 &&
      K == iconViewLastClickID) {
    // Forgetting the click keeps a quick third press from opening the entry again.
    iconViewLastClickTime = 0;
    iconViewLastClickID = -1;
    Q_EMIT OpenItem(item(K));
    iconViewDragMode = 0;
    return true;
  }
  iconViewLastClickTime = now;
  iconViewLastClickID = K;
  if (K == -1 && multi) {
    iconViewDragMode = 3;
    DragSelStart = QPoint(x, y);
    DragSelEnd = QPoint(x, y);
  } else {
    iconViewDragMode = 2;
  }
  LastMousePos = QPoint(x, y);
  return true;
}

void multiViewFileBrowser::IconView_MouseDrag(int x, int y) {
  switch (iconViewDragMode) {
  case 2:
    if (moved(LastMousePos, x, y))
      DragFilesOut();
    break;
  case 3:
    if (moved(LastMousePos, x, y))
      iconViewDragMode = 1;
    break;
  case 1:
    DragSelEnd = QPoint(x, y);
    UpdateSelectionFromRect(DragRect());
    Update();
    break;
  default:
    break;
  }
}

void multiViewFileBrowser::IconView_MouseUp(int, int) {
  const int was = iconViewDragMode;
  // The mode goes back to 0 before the repaint, which would otherwise draw the band again. The new
  // selection is reported here, once the band is finished.
  iconViewDragMode = 0;
  UpdateIconView();
  if (was == 1)
    Q_EMIT SelectionChanged();
}

bool multiViewFileBrowser::IconView_MouseWheel(int, int, int, int deltaY) {
  // One wheel unit moves half a row of cells, the single step set by painting; the bar itself
  // limits the value to its range.
  IconViewScrollbar.setValue(IconViewScrollbar.value() + deltaY * IconViewScrollbar.singleStep());
  return false;
}

bool multiViewFileBrowser::typeSelect(const std::string& key) {
  const QString k = QString::fromStdString(key);
  // The search starts at the top and compares one character without regard to case, so the same
  // key finds the same entry each time.
  for (int32_t i = 0; i < Count(); ++i) {
    const QString name = ReadableQString(nameOf(item(i)));
    if (!name.isEmpty() && !k.isEmpty() &&
        name.left(1).compare(k.left(1), Qt::CaseInsensitive) == 0) {
      ListIndex(i);
      return true;
    }
  }
  return false;
}

bool multiViewFileBrowser::IconView_KeyDown(const std::string& key) {
  if (Keyboard::AsyncCommandKey())
    return false;
  const int code = keyCode(key);
  const int current = ListIndex();
  const int n = Count();
  // Targets are clamped before they get here. With 10 entries, 4 in a row, code 31 takes entry 7
  // to 9 and code 30 takes entry 2 to 0. With no selection, current is -1 and code 29 gives 0;
  // with no entries the range test refuses the move.
  auto moveTo = [&](int index) {
    if (index >= 0 && index < n)
      ListIndex(index);
    IconViewHighlightItem(ListIndex());
  };
  switch (code) {
  case 28:
    moveTo(std::max(current - 1, 0));
    break;
  case 29:
    moveTo(std::min(current + 1, n - 1));
    break;
  case 30:
    moveTo(std::max(current - iconsPerRow, 0));
    break;
  case 31:
    moveTo(std::min(current + iconsPerRow, n - 1));
    break;
  case 13:
    if (current >= 0)
      Q_EMIT OpenItem(item(current));
    break;
  case 32:
    return false;
  default:
    typeSelect(key);
    IconViewHighlightItem(ListIndex());
    break;
  }
  UpdateIconView();
  return true;
}

bool multiViewFileBrowser::ListView_KeyDown(const std::string& key) {
  if (!Keyboard::AsyncCommandKey() && keyCode(key) != 32 && keyCode(key) > 32)
    typeSelect(key);
  return false;
}

void multiViewFileBrowser::ListView_DoubleClick() {
  const int current = ListIndex();
  if (current != -1)
    Q_EMIT OpenItem(item(current));
}

void multiViewFileBrowser::ListView_Change() {
  // Methods that change many rows hide the list first and so pass by this report; their callers or
  // they themselves report once at the end.
  if (myListVisible)
    fire_SelectionChanged();
}

CGRect multiViewFileBrowser::DragRect() const {
  if (!DragSelStart || !DragSelEnd)
    throw NilObjectException();
  CGRect r;
  r.origin.x = std::min(DragSelStart->x(), DragSelEnd->x());
  r.origin.y = std::min(DragSelStart->y(), DragSelEnd->y());
  r.size.width = std::abs(DragSelStart->x() - DragSelEnd->x());
  r.size.height = std::abs(DragSelStart->y() - DragSelEnd->y());
  return r;
}

void multiViewFileBrowser::UpdateSelectionFromRect(const CGRect& r) {
  const Grid grid = gridPass();
  const double right = double(r.origin.x) + r.size.width;
  const double bottom = double(r.origin.y) + r.size.height;
  setListVisible(false);
  QItemSelection selection;
  int x = grid.M, y = grid.y0;
  for (int i = 0; i < Count(); ++i) {
    // Touching is enough, edges included. The range covers all columns because a row counts as
    // selected only when its every cell is.
    if (x + grid.CW >= r.origin.x && right >= x && y + grid.CH >= r.origin.y && bottom >= y)
      selection.select(myRows.index(i, 0), myRows.index(i, myRows.columnCount() - 1));
    x += grid.CW;
    if (x + grid.CW > IconView.width() - grid.M) {
      x = grid.M;
      y += grid.CH;
    }
  }
  ListView.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  setListVisible(true);
}

void multiViewFileBrowser::IconViewHighlightItem(int32_t index) {
  const Grid grid = gridPass();
  if (index < 0 || index >= Count())
    return;
  const int H = IconView.height();
  int x = grid.M, y = grid.y0;
  for (int i = 0; i < index; ++i) {
    x += grid.CW;
    if (x + grid.CW > IconView.width() - grid.M) {
      x = grid.M;
      y += grid.CH;
    }
  }
  // Only the cell's bottom edge is tested: if it lies inside the view, the view stays where it is.
  if (0 < y + grid.CH && y + grid.CH < H)
    return;
  const int v = IconViewScrollbar.value();
  // The bar's range is set by painting; make sure it is current first.
  const int content = grid.CT - H;
  // Entries may have been added since the last paint. With a content excess of 26 and a maximum
  // still at 0, the setValue below would be held at 0.
  if (content > IconViewScrollbar.maximum())
    IconViewScrollbar.setMaximum(std::max(content, 0));
  IconViewScrollbar.setValue(std::min(IconViewScrollbar.maximum(), y + v + 10));
}

void multiViewFileBrowser::HighLightItem(const std::string& text, bool partial) {
  const int32_t rows = Count();
  int first = -1;
  QItemSelection selection;
  // An empty text selects nothing, so clearing a search clears the highlight.
  for (int32_t i = 0; i < rows && !text.empty(); ++i) {
    const std::string name = nameOf(item(i));
    const bool match = partial ? InStr(FoldCase(name), FoldCase(text)) > 0 : TextEquals(name, text);
    if (match) {
      selection.select(myRows.index(i, 0), myRows.index(i, myRows.columnCount() - 1));
      ListView.scrollTo(myRows.index(i, 0), QAbstractItemView::PositionAtTop);
      if (first < 0)
        first = i;
    }
  }
  ListView.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  if (intMode == 0 || intMode == 2) {
    if (SelectedCount() > 0 && first >= 0)
      IconViewHighlightItem(first);
    Update();
  }
}
