// The whole screen saved as a picture for review, into PD_SCREENSHOT_DIR
// (the temporary folder when unset).
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

inline void SaveScreenshotTo(const QString& dir, const QString& name) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screen->grabWindow(0).save(dir + "/" + name);
}

inline void SaveScreenshot(const char* name) {
  SaveScreenshotTo(qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath()), name);
}

// The same only when the run keeps screenshots (PD_SCREENSHOT_DIR set).
inline void SaveScreenshotIfKept(const QString& name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR");
  if (!dir.isEmpty())
    SaveScreenshotTo(dir, name);
}
