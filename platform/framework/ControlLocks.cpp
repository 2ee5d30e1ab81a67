#include "platform/framework/ControlLocks.h"

void ControlLocks::Reset(int width, int height) {
  width_ = width;
  height_ = height;
}

void ControlLocks::Set(QWidget* control, int sides) {
  for (Lock& l : locks_)
    if (l.control == control) {
      l.sides = sides;
      return;
    }
  locks_.push_back({control, sides});
}

int ControlLocks::Sides(const QWidget* control) const {
  for (const Lock& l : locks_)
    if (l.control == control)
      return l.sides;
  return 0;
}

namespace {

// The new start and length along one axis.
void along(int& start, int& length, int delta, bool nearLocked, bool farLocked) {
  if (farLocked && nearLocked)
    length += delta;
  else if (farLocked)
    start += delta;
}

} // namespace

void ControlLocks::Apply(int width, int height) {
  const int dw = width - width_, dh = height - height_;
  width_ = width;
  height_ = height;
  if (dw == 0 && dh == 0)
    return;
  for (const Lock& l : locks_) {
    if (!l.control)
      continue;
    QRect g = l.control->geometry();
    int x = g.x(), y = g.y(), w = g.width(), h = g.height();
    along(x, w, dw, l.sides & Left, l.sides & Right);
    along(y, h, dh, l.sides & Top, l.sides & Bottom);
    l.control->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
  }
}
