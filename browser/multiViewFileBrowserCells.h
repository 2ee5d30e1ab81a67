// How the browser's list rows are painted: the delegate that runs the
// browser's cell painters, at the row height of the list's size. Owned by the
// browser; GUI thread only.
#pragma once
#include <QStyledItemDelegate>

class multiViewFileBrowser;

class multiViewFileBrowserCells : public QStyledItemDelegate {
  Q_OBJECT
public:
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
