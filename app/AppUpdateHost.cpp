/*
 * Joins the application to the update subsystem in both directions. A window made by
 * UpdateWindowMaker copies its fields into a request when CheckForUpdate is called, so its maker
 * has to fill them in before that call.
 */
#include "app/AppUpdateHost.h"

#include "app/App.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "update/UpdateCheck.h"
#include "update/UpdateWindow.h"

void AppUpdateWindow::CheckForUpdate(bool silent) {
  UpdateCheck::Request request;
  request.ApplicationName = ApplicationName;
  request.CompanyName = GlobalApplicationSpecificProperties::ApplicationPublisherName();
  request.UpdateFileURL = UpdateFileURL;
  request.LicenseFileURL = LicenseFileURL;
  // The second argument is 1 for a silent check and 0 otherwise.
  UpdateCheck::Start(request, silent ? 1 : 0);
}

int32_t AppUpdateHost::NonReleaseVersion() const {
  return App::Instance().Build();
}

void AppUpdateHost::QuitOfferingToSave() {
  // Every window is asked to close first, the main window offering to save.
  App::Instance().FileQuit_Action();
}

void AppUpdateHost::Install() {
  static AppUpdateHost host;
  UpdateWindow::SetHost(&host);
  App::Instance().UpdateWindowMaker = [] { return std::make_shared<AppUpdateWindow>(); };
}
