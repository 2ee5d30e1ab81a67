#include "sharing/roundedProgressBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

roundedProgressBar::roundedProgressBar(QWidget* parent) : Canvas(parent) {
  mbarColor = Color(0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
}

void roundedProgressBar::maximum(int32_t v) {
  mmaximum = v;
  Invalidate(true);
}

void roundedProgressBar::value(int32_t v) {
  mvalue = v;
  Invalidate(true);
}

void roundedProgressBar::barColor(const Color& c) {
  mbarColor = c;
  Invalidate(true);
}

void roundedProgressBar::penSize(int32_t v) {
  mpenSize = v;
  Invalidate(true);
}

void roundedProgressBar::mousePressEvent(QMouseEvent* e) {
  e->accept();
}

void roundedProgressBar::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
}

void roundedProgressBar::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
}

void roundedProgressBar::keyPressEvent(QKeyEvent* e) {
  e->accept();
}

void roundedProgressBar::wheelEvent(QWheelEvent* e) {
  e->accept();
}

int32_t roundedProgressBar::FillWidth(int32_t width) const {
  if (mmaximum <= 0)
    return 0;
  const double f = width - 2 * (mpenSize + 1);
  const float perUnit = static_cast<float>(f / mmaximum);
  const double w = std::trunc(static_cast<double>(mvalue) * static_cast<double>(perUnit));
  if (!std::isfinite(w) || w > 1e9 || w < -1e9)
    return 0;
  return static_cast<int32_t>(w);
}

void roundedProgressBar::Event_Paint(::Graphics& g) {
  const int W = g.Width();
  const int H = g.Height();
  const int p = mpenSize;
  g.ForeColor = mbarColor;
  g.PenWidth = p;
  g.PenHeight = p;
  const double arc = std::trunc(H * 0.8);
  g.DrawRoundRect(0, 0, W, H, arc, arc);
  const int32_t fill = FillWidth(W);
  const int m = H - 2 * (p + 1);
  const int top = (H - m) / 2;
  if (fill > 0)
    g.FillRoundRect(p + 1, top, fill, m, m, m);
}
