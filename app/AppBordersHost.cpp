/*
 * Holds no state: each answer comes straight from the application object or the preference store.
 */
#include "app/AppBordersHost.h"

#include <QWidget>

#include "app/App.h"
#include "app/IMainWindow.h"
#include "app/Preferences.h"
#include "platform/framework/Window.h"

QWidget* AppBordersHost::MainWindow() {
  return App::Instance().MainWindow().window();
}

std::string AppBordersHost::usersEmailApp() {
  return App::Instance().usersEmailApp;
}

Variant AppBordersHost::PreferenceValue(const std::string& key, const Variant& defaultValue) {
  return Preferences::Value(key, defaultValue);
}

void AppBordersHost::SetPreferenceValue(const std::string& key, const Variant& value) {
  // Value without a default gives an entry to assign to; SynchronizePreferences is a separate call
  // that the borders make themselves.
  Preferences::Value(key) = value;
}

void AppBordersHost::SynchronizePreferences() {
  Preferences::Synchronize();
}
