// Whole notches of the mouse wheel from Qt's wheel events, as the framework's
// MouseWheel event gives them: a notch is 1, right and down count up. Turns
// of less than a notch (a touchpad's) are kept until they make one.
#pragma once

#include <QPoint>

class QWheelEvent;

class WheelNotches {
public:
  // The whole notches this event completes, horizontal in x and vertical in y.
  QPoint Take(const QWheelEvent& e);

private:
  QPoint rest_;
};
