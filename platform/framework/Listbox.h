// The framework's ListBox over QListWidget: rows of one cell each, any number
// of them selected. Only the GUI thread may touch it.
#pragma once

#include <QListWidget>
#include <string>

class Listbox : public QListWidget {
  Q_OBJECT
public:
  explicit Listbox(QWidget* parent = nullptr);

  int ListCount() const { return count(); }
  void AddRow(const std::string& text);
  void RemoveRow(int row);
  void DeleteAllRows() { clear(); }
  // The first selected row, -1 when none is; setting it selects only that row.
  int ListIndex() const;
  void ListIndex(int row);
  bool Selected(int row) const;
  void Selected(int row, bool on);
  int SelCount() const { return static_cast<int>(selectedItems().size()); }
};
