// A fresh, empty preference store in a temporary folder for one test.
#pragma once

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "foundation_bridge/CFPreferences.h"
#include "platform/corefoundation/CFPreferences.h"

class PreferencesScope {
public:
  PreferencesScope() {
    const char* old = getenv("XDG_CONFIG_HOME");
    had_ = old != nullptr;
    if (old) saved_ = old;
    setenv("XDG_CONFIG_HOME", dir_.path().toUtf8().constData(), 1);
    fresh();
  }
  ~PreferencesScope() {
    fresh();
    if (had_) setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  // As after a restart: nothing in memory, the files as they were written.
  void fresh() {
    CFPreferencesDiscardForTesting();
    CFPreferences::TearDown();
  }
  QString path() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
  bool had_ = false;
  std::string saved_;
};
