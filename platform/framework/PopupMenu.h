// The framework's PopupMenu control: rows of texts, one of them selected,
// each with a tag of the owner's; a row of "-" is a separator line that
// cannot be chosen. A text longer than the face is shortened there with "…"
// (at FaceElision's end, or in its middle); the open menu is as wide as its
// longest row.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/framework/Variant.h"

class PopupMenu : public QComboBox {
public:
  explicit PopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}
  void AddRow(const std::string& text, const Variant& tag = Variant()) {
    tags_.push_back(tag);
    if (text == "-") {
      insertSeparator(count());
      setItemText(count() - 1, QStringLiteral("-"));
    } else {
      addItem(QString::fromStdString(text));
    }
  }
  void DeleteAllRows() {
    clear();
    tags_.clear();
  }
  int ListCount() const { return count(); }
  // The text of row index; "" outside the rows.
  std::string List(int index) const { return itemText(index).toStdString(); }
  // The tag of row index; nil outside the rows and for rows added without one.
  Variant RowTag(int index) const {
    return index >= 0 && index < static_cast<int>(tags_.size()) ? tags_[static_cast<size_t>(index)]
                                                                : Variant();
  }
  // -1 when no row is selected.
  int ListIndex() const { return currentIndex(); }
  void ListIndex(int index) { setCurrentIndex(index); }
  // Where the face shortens a text it cannot show whole.
  Qt::TextElideMode FaceElision = Qt::ElideRight;

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  std::vector<Variant> tags_;
};
