// How the browser's list rows are kept and painted: the entry in the tag of
// each row's first cell, the sort keys of the columns, and the delegate that
// runs the browser's cell painters. Owned by the browser; GUI thread only.
#pragma once
#include "platform/framework/Variant.h"
#include <QStyledItemDelegate>

class multiViewFileBrowser;

// The entry of a row, kept in its first cell.
struct BrowserRowTag {
  Variant entry;
};
Q_DECLARE_METATYPE(BrowserRowTag)

class multiViewFileBrowserCells : public QStyledItemDelegate {
  Q_OBJECT
public:
  // The cell's entry, and the key the column sorts on.
  static constexpr int TagRole = Qt::UserRole + 1;
  static constexpr int SortRole = Qt::UserRole + 2;

  explicit multiViewFileBrowserCells(multiViewFileBrowser& browser);

  int RowHeight() const { return rowHeight_; }
  void RowHeight(int h);
  // The indent of the Name column's text.
  int NameOffset() const { return nameOffset_; }
  void NameOffset(int x) { nameOffset_ = x; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  multiViewFileBrowser& browser_;
  int rowHeight_ = 20;
  int nameOffset_ = 0;
};
