#include "platform/framework/ScrollBar.h"

#include <QResizeEvent>

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(parent) {}

void ScrollBar::resizeEvent(QResizeEvent* e) {
  setOrientation(e->size().width() > e->size().height() ? Qt::Horizontal : Qt::Vertical);
  QScrollBar::resizeEvent(e);
}
