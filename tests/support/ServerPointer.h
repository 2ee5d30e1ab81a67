// The X server's pointer as a test of the real program moves it through
// xdotool: where it is, a click and wheel notches at a point of the screen.
// A move with --sync waits for the pointer to leave where it is, so none is
// made to where it is already: that wait would end only at xdotool's own
// time-out. Header only;
// the tests that use it link Qt Core.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "tests/support/ScreenReading.h"

namespace ServerPointer {

// Where the server's pointer is.
inline QPoint pointer() {
  QPoint at(-1, -1);
  for (const QString& line :
       ScreenReading::Run("xdotool", {"getmouselocation", "--shell"}).split('\n')) {
    if (line.startsWith("X="))
      at.setX(line.mid(2).toInt());
    else if (line.startsWith("Y="))
      at.setY(line.mid(2).toInt());
  }
  return at;
}

// The pointer moved to the point of the screen unless it is there, then the rest.
inline bool at(QPoint point, const QStringList& then) {
  const QStringList move = {"mousemove", "--sync", QString::number(point.x()),
                            QString::number(point.y())};
  return QProcess::execute("xdotool", (pointer() == point ? QStringList() : move) + then) == 0;
}

// A click of the server's pointer at the point of the screen.
inline bool click(QPoint point) {
  return at(point, {"click", "1"});
}

// Notches of the server's pointer's wheel turned down at the point of the
// screen, one each delay milliseconds.
inline bool wheelDown(QPoint point, int notches, int delay = 100) {
  return at(point, {"click", "--repeat", QString::number(notches), "--delay",
                    QString::number(delay), "5"});
}

} // namespace ServerPointer
