#include "platform/framework/WheelNotches.h"

#include <QWheelEvent>

namespace {
constexpr int kNotch = 120; // Qt's eighths of a degree in one notch
}

QPoint WheelNotches::Take(const QWheelEvent& e) {
  rest_ -= e.angleDelta();
  const QPoint whole(rest_.x() / kNotch, rest_.y() / kNotch);
  rest_ -= whole * kNotch;
  return whole;
}
