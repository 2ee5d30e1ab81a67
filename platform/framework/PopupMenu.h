// The framework's PopupMenu control: rows of texts, one of them selected.
#pragma once

#include <QComboBox>
#include <string>

class PopupMenu : public QComboBox {
public:
  explicit PopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}
  void AddRow(const std::string& text) { addItem(QString::fromStdString(text)); }
  int ListCount() const { return count(); }
  // The text of row index; "" outside the rows.
  std::string List(int index) const { return itemText(index).toStdString(); }
  // -1 when no row is selected.
  int ListIndex() const { return currentIndex(); }
  void ListIndex(int index) { setCurrentIndex(index); }
};
