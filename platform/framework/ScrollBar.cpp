/*
 * Derives the bar's orientation from its size and adds the focus ring to the style's drawing.
 */
#include "platform/framework/ScrollBar.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/framework/RectControl.h"

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(parent) {}

void ScrollBar::resizeEvent(QResizeEvent* e) {
  // A square bar counts as vertical.
  setOrientation(e->size().width() > e->size().height() ? Qt::Horizontal : Qt::Vertical);
  QScrollBar::resizeEvent(e);
}

void ScrollBar::paintEvent(QPaintEvent* e) {
  // Painted first, or it would cover the ring.
  QScrollBar::paintEvent(e);
  // The style draws no focus on a scroll bar.
  if (hasFocus()) {
    QPainter p(this);
    RectControl::DrawFocusRing(p, rect(), palette());
  }
}
