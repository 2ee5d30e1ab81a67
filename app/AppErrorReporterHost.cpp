/*
 * Answers the error reporter from the application object, Qt and the settings, looking each value
 * up when it is asked for. Install connects a single host that lasts for the rest of the run.
 */
#include "app/AppErrorReporterHost.h"

#include <QApplication>

#include "app/App.h"
#include "app/GlobalApplicationSpecificProperties.h"
#include "errorreport/StreamlinedErrorReporter.h"

std::string AppErrorReporterHost::ShortVersion() const {
  return App::Instance().ShortVersion;
}

int32_t AppErrorReporterHost::Build() const {
  return App::Instance().Build();
}

std::string AppErrorReporterHost::ExtraAppInfo() const {
  return App::Instance().ExtraAppInfo;
}

FolderItemRef AppErrorReporterHost::ExecutableFile() const {
  // Qt can tell this path once its application object exists.
  return FolderItem::FromPath(QCoreApplication::applicationFilePath().toStdString());
}

void AppErrorReporterHost::AutoQuit(bool value) {
  QApplication::setQuitOnLastWindowClosed(value);
}

std::string AppErrorReporterHost::URLApplicationPublisher() const {
  // The reporter puts its paths right after the address, which the settings give without "/".
  std::string site = GlobalApplicationSpecificProperties::URLApplicationPublisher();
  // An empty address stays empty instead of becoming a lone "/".
  if (!site.empty() && site.back() != '/')
    site += '/';
  return site;
}

bool AppErrorReporterHost::SaveChangedDocuments() {
  // The main window answers true when the user cancelled.
  return !App::Instance().MainWindow().AskToSave();
}

void AppErrorReporterHost::Install() {
  // Static, so that the host is still there for the reporter after Install returns.
  static AppErrorReporterHost host;
  StreamlinedErrorReporter::ConnectApplication(host);
}
