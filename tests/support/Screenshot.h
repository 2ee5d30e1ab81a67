// The whole screen saved as a picture for review, into PD_SCREENSHOT_DIR
// (the temporary folder when unset).
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

inline void SaveScreenshot(const char* name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(dir + "/" + name);
}
