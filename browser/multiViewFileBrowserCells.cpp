/*
 * Paints list cells by asking the browser first and supplying only what it declines: a false
 * answer from its background painter brings the highlight fill, and one from its text painter
 * brings the plain display text. The painters work in cell coordinates, with 0, 0 at the cell's
 * top-left corner.
 */
#include "browser/multiViewFileBrowserCells.h"

#include <QPainter>

#include "browser/multiViewFileBrowser.h"
#include "uikit/controls/ifkColors.h"

multiViewFileBrowserCells::multiViewFileBrowserCells(multiViewFileBrowser& browser)
    : QStyledItemDelegate(&browser), browser_(browser) {}

void multiViewFileBrowserCells::RowHeight(int h) {
  rowHeight_ = h;
  // The view keeps the heights it has laid out, so the new one shows only after this makes it ask
  // sizeHint() again.
  browser_.ListView.doItemsLayout();
}

QSize multiViewFileBrowserCells::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
}

void multiViewFileBrowserCells::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
  const QRect r = option.rect;
  painter->save();
  painter->translate(r.topLeft());
  painter->setClipRect(QRect(0, 0, r.width(), r.height()));
  {
    ::Graphics g(*painter, r.width(), r.height());
    const bool selected = option.state & QStyle::State_Selected;
    if (!browser_.ListView_CellBackgroundPaint(g, index.row(), index.column())) {
      g.ForeColor = browser_.haveFocus ? ifkColors::iAppsHighLightColor()
                                       : ifkColors::SecondaryHighlightColor();
      g.FillRect(0, 0, r.width(), r.height());
    }
    g.ForeColor = selected ? ifkColors::TextSelected() : ifkColors::TextActive();
    const int x =
        index.column() == browser_.ColumnPosition(multiViewFileBrowser::kName()) ? nameOffset_ : 4;
    if (!browser_.ListView_CellTextPaint(g, index.row(), index.column(), x, 0)) {
      // Centres the line: a cell 20 high with text 14 high and an ascent of 11 has its baseline at
      // 3 + 11 = 14.
      const int baseline = static_cast<int>((g.Height() - g.TextHeight()) / 2 + g.TextAscent());
      g.DrawString(index.data(Qt::DisplayRole).toString().toStdString(), x, baseline);
    }
  }
  painter->restore();
}
