// A private home for a run of the real program, so that it meets nothing of
// another run's (settings, caches, the runtime folder through which a second
// start finds the first): the folders made, and the environment that points
// at them. The shell scripts' counterpart is tests/program/private-home.sh.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <sys/stat.h>

inline QProcessEnvironment PrivateHome(const QString& home) {
  QDir(home).mkpath("run");
  ::chmod(QFile::encodeName(home + "/run").constData(), 0700);
  QDir(home).mkpath("Pictures");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_DATA_HOME", home + "/data");
  env.insert("XDG_CACHE_HOME", home + "/cache");
  env.insert("XDG_RUNTIME_DIR", home + "/run");
  env.insert("DBUS_SESSION_BUS_ADDRESS", "");
  return env;
}
