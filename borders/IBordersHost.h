// What the borders need of the layers above them: the main window's
// processor, its changed mark and its open-selector flag, the window the
// selector floats above, the user's e-mail program and the preference store.
// The user's details and the folders come through the styles' host, as for
// every saved element. The program sets its host at start-up; until then, and
// in tests, the defaults below answer. GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/framework/Variant.h"

class QWidget;
class plumoraProcessorLite;
class IBordersHost;
using IBordersHostRef = std::shared_ptr<IBordersHost>;

class IBordersHost {
public:
  virtual ~IBordersHost() = default;

  // MainWindow.myProcessor; nil by default.
  virtual plumoraProcessorLite* Processor() { return nullptr; }
  // MainWindow.SetDirty; nothing by default.
  virtual void SetDirty(bool /*dirty*/) {}
  // MainWindow.BorderSelectorOpen; kept for the run by default.
  virtual bool BorderSelectorOpen() { return selectorOpen_; }
  virtual void BorderSelectorOpen(bool open) { selectorOpen_ = open; }
  // The main window, which the selector floats above; nil by default.
  virtual QWidget* MainWindow() { return nullptr; }
  // App.usersEmailApp; "Mail" by default.
  virtual std::string usersEmailApp() { return "Mail"; }
  // Preferences.Value, its assignment and Preferences.Synchronize; kept for
  // the run by default.
  virtual Variant PreferenceValue(const std::string& key, const Variant& defaultValue);
  virtual void SetPreferenceValue(const std::string& key, const Variant& value);
  virtual void SynchronizePreferences() {}

  // The host in use.
  static IBordersHost& Current();
  // Sets the host; nil brings back the defaults.
  static void Set(IBordersHostRef host);

private:
  bool selectorOpen_ = false;
  std::map<std::string, Variant> preferences_;
};
