#include "platform/framework/ProgressWheel.h"

#include <QPainter>
#include <algorithm>

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
} // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
  spin_.setInterval(kStepMs);
  connect(&spin_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
}

void ProgressWheel::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  spin_.start();
}

void ProgressWheel::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  spin_.stop();
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double r = std::min(width(), height()) / 2.0;
  p.translate(width() / 2.0, height() / 2.0);
  QPen pen(palette().color(QPalette::WindowText));
  pen.setWidthF(std::max(1.0, r / 4));
  pen.setCapStyle(Qt::RoundCap);
  for (int i = 0; i < kSpokes; ++i) {
    QColor c = pen.color();
    c.setAlphaF(0.15 + 0.85 * ((i + kSpokes - step_) % kSpokes) / double(kSpokes));
    pen.setColor(c);
    p.setPen(pen);
    p.drawLine(QPointF(0, -r * 0.45), QPointF(0, -r * 0.9));
    p.rotate(360.0 / kSpokes);
  }
}
