#include "platform/framework/Listbox.h"

#include <memory>

Listbox::Listbox(QWidget* parent) : QListWidget(parent) {}

void Listbox::AddRow(const std::string& text) {
  addItem(QString::fromStdString(text));
}

void Listbox::RemoveRow(int row) {
  std::unique_ptr<QListWidgetItem> gone(takeItem(row));
}

int Listbox::ListIndex() const {
  for (int row = 0; row < count(); ++row)
    if (item(row)->isSelected())
      return row;
  return -1;
}

void Listbox::ListIndex(int row) {
  clearSelection();
  if (row >= 0 && row < count()) {
    item(row)->setSelected(true);
    setCurrentRow(row, QItemSelectionModel::Current);
  }
}

bool Listbox::Selected(int row) const {
  return row >= 0 && row < count() && item(row)->isSelected();
}

void Listbox::Selected(int row, bool on) {
  if (row >= 0 && row < count())
    item(row)->setSelected(on);
}
