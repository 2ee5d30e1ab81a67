// Keys and text typed on the X server's keyboard (xdotool) to a window of the
// real program, once the window is active. Header only; the tests that use
// it link Qt Core and Gui.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWindow>

namespace Typing {

// Keys typed to the window; several are separated by blanks.
inline bool Keys(WId window, const QString& combination) {
  return QProcess::execute("xdotool",
                           QStringList{"windowactivate", "--sync", QString::number(window), "key",
                                       "--delay", "100", "--clearmodifiers"} +
                               combination.split(' ')) == 0;
}

// Text typed to the window.
inline bool Text(WId window, const QString& text) {
  return QProcess::execute("xdotool", {"windowactivate", "--sync", QString::number(window), "type",
                                       "--delay", "60", text}) == 0;
}

} // namespace Typing
