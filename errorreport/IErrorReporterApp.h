// What the error reporter asks of the application object. The application
// shell implements it and hands it to StreamlinedErrorReporter::SetApp at
// start-up; until then the reporter uses empty answers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/FolderItem.h"

class IErrorReporterApp {
public:
  virtual ~IErrorReporterApp() = default;

  // The short version text ("1.0").
  virtual std::string ShortVersion() const = 0;
  // The non-release version number when it is not 0, else the major version.
  virtual int32_t Build() const = 0;
  // Extra information for reports; "" unless something fills it.
  virtual std::string ExtraAppInfo() const = 0;
  // The running executable.
  virtual FolderItemRef ExecutableFile() const = 0;
  // Whether the program quits when its last window closes.
  virtual void AutoQuit(bool value) = 0;
  // The maker's web site, a setting of the application ("https://.../"): the
  // report form, the support pages and the update address lie below it.
  virtual std::string URLApplicationPublisher() const = 0;
  // Before the program ends at once on the user's word: offers to save every
  // changed document, as quitting does. False when the user cancelled.
  virtual bool SaveChangedDocuments() = 0;
};
