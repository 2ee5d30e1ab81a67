// The environment of the real program started by a test in a private home
// (tests/program/private-home.sh is the scripts' counterpart): HOME, the XDG
// folders, a Pictures folder and a runtime folder of its own (made, mode 0700)
// under home, no session bus, and the program's checkpoints on, so that it
// meets nothing of another run (a second start finds the first through the
// runtime folder). Header only; the tests that use it link Qt Core.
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
  env.insert("XDG_STATE_HOME", home + "/state");
  env.insert("XDG_RUNTIME_DIR", home + "/run");
  env.insert("DBUS_SESSION_BUS_ADDRESS", "");
  env.insert("PD_CHECKPOINT_TIMES", "1");
  return env;
}
