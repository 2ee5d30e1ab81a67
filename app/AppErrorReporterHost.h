// The application's answers to what the error reporter asks of it: the
// program's version, build and executable, the extra report text, quitting
// with the last window, the maker's web site and saving changed documents
// before an immediate quit. Install connects it to the reporter.
#pragma once

#include "errorreport/IErrorReporterApp.h"

class AppErrorReporterHost : public IErrorReporterApp {
public:
  std::string ShortVersion() const override;
  int32_t Build() const override;
  std::string ExtraAppInfo() const override;
  FolderItemRef ExecutableFile() const override;
  void AutoQuit(bool value) override;
  std::string URLApplicationPublisher() const override;
  bool SaveChangedDocuments() override;

  // Connects the one host to the reporter, at start-up.
  static void Install();
};
