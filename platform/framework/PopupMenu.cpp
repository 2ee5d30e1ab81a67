#include "platform/framework/PopupMenu.h"

#include <QStylePainter>

void PopupMenu::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  p.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  // The label area (the style leaves a pixel each side), less two for the last glyph's ink.
  opt.currentText = fontMetrics().elidedText(opt.currentText, FaceElision, field.width() - 4);
  p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
