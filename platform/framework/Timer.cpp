#include "platform/framework/Timer.h"

#include <algorithm>

Timer::Timer() {
  connect(&timer_, &QTimer::timeout, this, &Timer::Fire);
}

void Timer::restart() {
  timer_.stop();
  if (mode_ == ModeOff)
    return;
  timer_.setSingleShot(mode_ == ModeSingle);
  timer_.start(period_);
}

void Timer::Mode(int mode) {
  mode_ = mode;
  restart();
}

void Timer::Period(int milliseconds) {
  period_ = std::max(milliseconds, 1);
  if (timer_.isActive())
    restart();
}

void Timer::Fire() {
  if (mode_ == ModeSingle)
    mode_ = ModeOff;
  Event_Action();
  Q_EMIT Action();
}
