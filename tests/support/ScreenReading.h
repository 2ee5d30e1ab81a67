// What a test of the real program on an X server reads through the outside
// tools and the screen: a tool's output, a window's inside (xdotool), and the
// pixels on the screen where it is.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>

namespace ScreenReading {

// What the program printed once it ended (within 30 s), trimmed.
inline QString Run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The window's inside on the screen.
inline QRect Geometry(WId window) {
  const QString out = Run("xdotool", {"getwindowgeometry", "--shell", QString::number(window)});
  QMap<QString, int> v;
  for (const QString& line : out.split('\n')) {
    const QStringList kv = line.split('=');
    if (kv.size() == 2)
      v[kv[0]] = kv[1].toInt();
  }
  return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}

inline QImage OnScreen(const QRect& r) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
      .toImage();
}

} // namespace ScreenReading
