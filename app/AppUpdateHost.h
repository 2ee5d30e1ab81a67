// The application's side of the software update: the update window the shell
// makes for each check, which starts the update subsystem's check, and the
// answers that subsystem asks of the application (the running build, quitting
// with an offer to save). Install connects both, at start-up.
#pragma once

#include "app/IUpdateWindow.h"
#include "update/IUpdateHost.h"

class AppUpdateWindow : public IUpdateWindow {
public:
  void CheckForUpdate(bool silent) override;
};

class AppUpdateHost : public IUpdateHost {
public:
  int32_t NonReleaseVersion() const override;
  void QuitOfferingToSave() override;

  // Hands the host to the update window and the window maker to the application.
  static void Install();
};
