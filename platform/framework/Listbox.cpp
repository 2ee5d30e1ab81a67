#include "platform/framework/Listbox.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/framework/Keyboard.h"

Listbox::Listbox(QWidget* parent) : RectControl(parent), scrollBar_(new QScrollBar(this)) {
  scrollBar_->setOrientation(Qt::Vertical);
  scrollBar_->setSingleStep(1);
  scrollBar_->hide();
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
  AcceptFocus(true);
}

void Listbox::DefaultRowHeight(int32_t height) {
  rowHeight_ = std::max(1, height);
  layoutScrollBar();
  update();
}

void Listbox::AddRow(const std::string& text) {
  Row row;
  row.cells.assign(static_cast<size_t>(std::max(1, ColumnCount)), std::string());
  row.cells[0] = text;
  rows_.push_back(std::move(row));
  layoutScrollBar();
  update();
}

void Listbox::RemoveRow(int32_t row) {
  if (row < 0 || row >= ListCount())
    return;
  const bool was = rows_[static_cast<size_t>(row)].selected;
  rows_.erase(rows_.begin() + row);
  layoutScrollBar();
  update();
  if (was)
    changed();
}

void Listbox::DeleteAllRows() {
  const bool any = SelCount() > 0;
  rows_.clear();
  anchor_ = -1;
  layoutScrollBar();
  update();
  if (any)
    changed();
}

std::string Listbox::Cell(int32_t row, int32_t column) const {
  if (row < 0 || row >= ListCount())
    return {};
  const auto& cells = rows_[static_cast<size_t>(row)].cells;
  return column >= 0 && column < static_cast<int32_t>(cells.size())
             ? cells[static_cast<size_t>(column)]
             : std::string();
}

int32_t Listbox::ListIndex() const {
  for (int32_t i = 0; i < ListCount(); ++i)
    if (rows_[static_cast<size_t>(i)].selected)
      return i;
  return -1;
}

void Listbox::ListIndex(int32_t row) {
  selectOnly(row >= 0 && row < ListCount() ? row : -1);
  changed();
}

bool Listbox::Selected(int32_t row) const {
  return row >= 0 && row < ListCount() && rows_[static_cast<size_t>(row)].selected;
}

void Listbox::Selected(int32_t row, bool on) {
  if (row < 0 || row >= ListCount() || rows_[static_cast<size_t>(row)].selected == on)
    return;
  if (on && SelectionType == SelectionSingle)
    for (Row& r : rows_)
      r.selected = false;
  rows_[static_cast<size_t>(row)].selected = on;
  update();
  changed();
}

int32_t Listbox::SelCount() const {
  return static_cast<int32_t>(
      std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

int32_t Listbox::ScrollPosition() const {
  return scrollBar_->isVisible() ? scrollBar_->value() / rowHeight_ : 0;
}

int Listbox::scrollOffset() const {
  return scrollBar_->isVisibleTo(this) ? scrollBar_->value() : 0;
}

int32_t Listbox::RowFromXY(int, int y) const {
  if (y < 0)
    return -1;
  const int32_t row = (y + scrollOffset()) / rowHeight_;
  return row < ListCount() ? row : -1;
}

void Listbox::AcceptFileDrop(const std::string& type) {
  drops_.AcceptFile(type);
  setAcceptDrops(true);
}

void Listbox::AcceptPictureDrop() {
  drops_.AcceptPicture();
  setAcceptDrops(true);
}

void Listbox::AcceptRawDataDrop(const std::string& type) {
  drops_.AcceptRawData(type);
  setAcceptDrops(true);
}

void Listbox::selectOnly(int32_t row) {
  for (int32_t i = 0; i < ListCount(); ++i)
    rows_[static_cast<size_t>(i)].selected = i == row;
  anchor_ = row;
  update();
}

void Listbox::changed() {
  if (Change)
    Change();
}

int Listbox::cellWidth() const {
  return width() - (scrollBar_->isVisibleTo(this) ? scrollBar_->width() : 0);
}

void Listbox::layoutScrollBar() {
  const int content = ListCount() * rowHeight_;
  const bool needed = content > height();
  const int w = scrollBar_->sizeHint().width();
  scrollBar_->setGeometry(width() - w, 0, w, height());
  scrollBar_->setRange(0, needed ? content - height() : 0);
  scrollBar_->setPageStep(std::max(1, height()));
  scrollBar_->setSingleStep(std::max(1, rowHeight_ / 4));
  scrollBar_->setVisible(needed);
}

void Listbox::Event_Open() {
  layoutScrollBar();
  if (Open)
    Open();
}

void Listbox::Event_Resized() {
  layoutScrollBar();
}

void Listbox::Event_Paint(::Graphics& g) {
  const int w = cellWidth(), offset = scrollOffset();
  const QColor highlight = palette().color(QPalette::Highlight);
  for (int32_t row = offset / rowHeight_;; ++row) {
    const int top = row * rowHeight_ - offset;
    if (top >= height())
      break;
    std::unique_ptr<::Graphics> cell = g.Clip(0, top, w, rowHeight_);
    const bool painted = CellBackgroundPaint && CellBackgroundPaint(*cell, row, 0);
    if (!painted) {
      cell->ForeColor = Selected(row) ? Color(highlight.red(), highlight.green(), highlight.blue())
                                      : Color(255, 255, 255);
      cell->FillRect(0, 0, w, rowHeight_);
    }
    if (row >= ListCount())
      continue;
    cell->ForeColor = Color(0, 0, 0);
    const int x = 2, y = static_cast<int>((rowHeight_ + cell->TextAscent()) / 2);
    if (!(CellTextPaint && CellTextPaint(*cell, row, 0, x, y)))
      cell->DrawString(Cell(row, 0), x, y);
  }
}

bool Listbox::Event_MouseDown(int x, int y) {
  setFocus(Qt::MouseFocusReason);
  const int32_t row = RowFromXY(x, y);
  pressRow_ = row;
  pressAt_ = QPoint(x, y);
  pressDeferred_ = false;
  dragging_ = false;
  if (row < 0) {
    if (SelCount() > 0) {
      selectOnly(-1);
      changed();
    }
    return true;
  }
  const bool multiple = SelectionType == SelectionMultiple;
  if (multiple && Keyboard::AsyncCommandKey()) {
    rows_[static_cast<size_t>(row)].selected = !rows_[static_cast<size_t>(row)].selected;
    anchor_ = row;
  } else if (multiple && Keyboard::AsyncShiftKey() && anchor_ >= 0) {
    const int32_t lo = std::min(anchor_, row), hi = std::max(anchor_, row);
    for (int32_t i = 0; i < ListCount(); ++i)
      rows_[static_cast<size_t>(i)].selected = i >= lo && i <= hi;
  } else if (Selected(row)) {
    // A press on the selection may start a drag of it; a plain click selects the row alone.
    pressDeferred_ = true;
    return true;
  } else {
    selectOnly(row);
  }
  update();
  changed();
  return true;
}

void Listbox::Event_MouseDrag(int x, int y) {
  if (dragging_ || pressRow_ < 0 || !EnableDrag)
    return;
  if ((QPoint(x, y) - pressAt_).manhattanLength() < QApplication::startDragDistance())
    return;
  dragging_ = true;
  pressDeferred_ = false;
  auto drag = std::make_shared<DragItem>();
  if (!DragRow || !DragRow(drag, pressRow_))
    return;
  drag->Drag(this);
}

void Listbox::Event_MouseUp(int, int) {
  if (pressDeferred_ && !dragging_ && pressRow_ >= 0 && SelCount() > 1) {
    selectOnly(pressRow_);
    changed();
  }
  pressDeferred_ = false;
  pressRow_ = -1;
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* e) {
  mousePressEvent(e);
  if (DoubleClick && RowFromXY(e->pos().x(), e->pos().y()) >= 0)
    DoubleClick();
}

bool Listbox::Event_KeyDown(const std::string& key) {
  if (KeyDown && KeyDown(key))
    return true;
  if (ListCount() == 0 || (key != std::string(1, '\x1e') && key != std::string(1, '\x1f')))
    return false;
  const int32_t at = ListIndex();
  const int32_t next = key[0] == '\x1e' ? std::max(0, at - 1) : std::min(ListCount() - 1, at + 1);
  ListIndex(next);
  return true;
}

void Listbox::wheelEvent(QWheelEvent* e) {
  if (!scrollBar_->isVisible())
    return;
  scrollBar_->setValue(scrollBar_->value() - e->angleDelta().y() * rowHeight_ / 240);
  e->accept();
}

void Listbox::dragEnterEvent(QDragEnterEvent* e) {
  dragMoveEvent(e);
}

void Listbox::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == this ? EnableDragReorder : drops_.Accepts(*e->mimeData()))
    e->acceptProposedAction();
  else
    e->ignore();
}

void Listbox::dropEvent(QDropEvent* e) {
  const QPoint at = e->position().toPoint();
  if (e->source() == this) {
    e->acceptProposedAction();
    const int32_t from = ListIndex();
    if (from < 0 || ListCount() == 0)
      return;
    int32_t to = RowFromXY(at.x(), at.y());
    if (to < 0)
      to = ListCount() - 1;
    if (DragReorderRows && DragReorderRows(to, -1))
      return;
    Row moved = rows_[static_cast<size_t>(from)];
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    update();
    changed();
    return;
  }
  if (!drops_.Accepts(*e->mimeData())) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  if (DropObject)
    DropObject(DragItem::FromDrop(*e), static_cast<int32_t>(e->dropAction()));
}
