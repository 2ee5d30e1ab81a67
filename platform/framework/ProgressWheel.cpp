#include "platform/framework/ProgressWheel.h"

#include <QPainter>
#include <QPainterPath>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
  turn_.setInterval(83);
  connect(&turn_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % 12;
    update();
  });
}

void ProgressWheel::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  turn_.start();
}

void ProgressWheel::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  turn_.stop();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  p.translate(width() / 2.0, height() / 2.0);
  const QColor ink = palette().color(QPalette::WindowText);
  for (int i = 0; i < 12; ++i) {
    QColor c = ink;
    c.setAlphaF(0.15 + 0.85 * ((12 + i - step_) % 12) / 11.0);
    p.setPen(QPen(c, std::max(1.0, side / 8), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
    p.rotate(30);
  }
}
