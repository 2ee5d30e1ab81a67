// The framework's ListBox: rows of one or more cells whose backgrounds and
// contents the owner may paint itself, selected by clicks and the arrow keys
// (one row or several), whose rows can be dragged out as drag items and
// reordered by dragging inside the list, and which takes the drops it was
// told to accept. A vertical scroll bar shows only while the rows overflow.
// Owned by its parent widget; GUI thread only. Coordinates are the list's own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/DragItem.h"
#include "platform/framework/RectControl.h"

class QScrollBar;

class Listbox : public RectControl {
  Q_OBJECT
public:
  explicit Listbox(QWidget* parent = nullptr);

  enum : int32_t { SelectionSingle = 0, SelectionMultiple = 1 };

  int32_t ColumnCount = 1;
  int32_t SelectionType = SelectionSingle;
  bool EnableDrag = false;
  bool EnableDragReorder = false;
  int32_t DefaultRowHeight() const { return rowHeight_; }
  void DefaultRowHeight(int32_t height);

  // Rows.
  void AddRow(const std::string& text);
  void RemoveRow(int32_t row);
  void DeleteAllRows();
  int32_t ListCount() const { return static_cast<int32_t>(rows_.size()); }
  std::string Cell(int32_t row, int32_t column) const;
  // The first selected row, -1 for none; setting it selects that row alone
  // (-1 none) and raises Change.
  int32_t ListIndex() const;
  void ListIndex(int32_t row);
  bool Selected(int32_t row) const;
  // Raises Change when the selection changes.
  void Selected(int32_t row, bool on);
  int32_t SelCount() const;
  // The first row shown at the top.
  int32_t ScrollPosition() const;
  // The row at a point, -1 below the last row.
  int32_t RowFromXY(int x, int y) const;

  // Drops taken: files of a type ("????" any), pictures, raw data of a type.
  void AcceptFileDrop(const std::string& type);
  void AcceptPictureDrop();
  void AcceptRawDataDrop(const std::string& type);

  // The owner's events. A paint event answers true when it has painted; it
  // gets a context clipped to the cell with the cell's top-left at (0, 0),
  // and the text paint also where the list would draw the text.
  std::function<void()> Open;
  std::function<bool(::Graphics& g, int32_t row, int32_t column)> CellBackgroundPaint;
  std::function<bool(::Graphics& g, int32_t row, int32_t column, int x, int y)> CellTextPaint;
  std::function<void()> Change;
  std::function<void()> DoubleClick;
  // True when the key was handled.
  std::function<bool(const std::string& key)> KeyDown;
  // A drag of row starts: the owner fills drag; true lets it go.
  std::function<bool(const DragItemRef& drag, int32_t row)> DragRow;
  // The dragged row (the selection) dropped at newPosition inside the list;
  // true when the owner moved the row itself.
  std::function<bool(int32_t newPosition, int32_t parentRow)> DragReorderRows;
  std::function<void(const DragItemRef& drag, int32_t action)> DropObject;

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_KeyDown(const std::string& key) override;
  void Event_Resized() override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

private:
  struct Row {
    std::vector<std::string> cells;
    bool selected = false;
  };
  void selectOnly(int32_t row);
  void changed();
  void layoutScrollBar();
  int cellWidth() const;
  int scrollOffset() const;

  std::vector<Row> rows_;
  int32_t rowHeight_ = 20;
  int32_t anchor_ = -1;
  QScrollBar* scrollBar_;
  DropTypes drops_;
  // The press that may become a drag: its row and place; the row is
  // selected alone on release when no drag came of it.
  int32_t pressRow_ = -1;
  QPoint pressAt_;
  bool pressDeferred_ = false;
  bool dragging_ = false;
};
