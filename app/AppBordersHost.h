// The application's answers to what the borders ask of the layers above
// them: the user's e-mail program, the preference store and the main window
// the border selector floats above. The main window, which holds the editor's
// processor, extends it with the processor, its changed mark and its
// open-selector flag, and installs that as the borders' host.
#pragma once

#include "borders/IBordersHost.h"

class AppBordersHost : public IBordersHost {
public:
  QWidget* MainWindow() override;
  std::string usersEmailApp() override;
  Variant PreferenceValue(const std::string& key, const Variant& defaultValue) override;
  void SetPreferenceValue(const std::string& key, const Variant& value) override;
  void SynchronizePreferences() override;
};
