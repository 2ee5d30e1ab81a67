// Helpers of the error reporter's tests: a sandbox of home, desktop and
// state folders with a fixed clock, recorders of what would be shown or
// opened, a fake application object and a reporter with injected facts.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "errorreport/IErrorReporterApp.h"
#include "errorreport/StreamlinedErrorReporter.h"
#include "platform/framework/MessageDialog.h"
#include "tests/support/EnvScope.h"

class FakeApp : public IErrorReporterApp {
public:
  std::string ShortVersion() const override { return shortVersion; }
  int32_t Build() const override { return build; }
  std::string ExtraAppInfo() const override { return extraAppInfo; }
  FolderItemRef ExecutableFile() const override { return nullptr; }
  void AutoQuit(bool value) override { autoQuit = value; }
  std::string URLApplicationPublisher() const override { return site; }
  bool SaveChangedDocuments() override {
    ++saveOffers;
    return onSave ? onSave() : true;
  }

  std::string shortVersion = "1.0";
  int32_t build = 1234;
  std::string extraAppInfo;
  std::string site = "https://www.kelvanto.example/";
  std::optional<bool> autoQuit;
  int saveOffers = 0;
  std::function<bool()> onSave;
};

// The machine's facts fixed, so that reports come out the same everywhere.
class FixedFacts : public StreamlinedErrorReporter {
public:
  using StreamlinedErrorReporter::CleanReport;
  using StreamlinedErrorReporter::getProfileInfo;
  using StreamlinedErrorReporter::prepText;
  using StreamlinedErrorReporter::Send;

  std::string HardwareSummary() override { return hardware; }
  std::string GraphicsCardInfo() override { return graphics; }
  std::string systemVersion() override { return system; }
  std::string userLanguage() override { return "English"; }
  std::string userLocation() override { return "Europe/Berlin"; }
  std::string memoryUsage() override { return "36 MB (21408 obj)"; }
  std::string runningTime() override { return "1:0"; }
  bool IsAPEinstalled() override { return ape; }

  std::string hardware = "Model(1,1), 2.4 GHz, 4 GB";
  std::string graphics = "Chipset (256 MB)";
  std::string system = "Debian GNU/Linux 12 (bookworm) (6.1.0)";
  bool ape = false;
};

// A home folder with a desktop, a state folder and a system root in a
// temporary folder; the clock at 2024-03-05 09:05:03 one hour east of GMT;
// the microsecond clock at 123456789; dialogs, previews, opened addresses
// and log lines recorded and answered.
class ReporterSandbox {
public:
  ReporterSandbox();
  ~ReporterSandbox();
  ReporterSandbox(const ReporterSandbox&) = delete;
  ReporterSandbox& operator=(const ReporterSandbox&) = delete;

  std::string Path(const std::string& relative) const;
  // A file of the system root ("etc/os-release"), folders on the way made.
  void SystemFile(const std::string& relative, const std::string& bytes) const;
  // The whole of a file of the desktop, "" when it is missing.
  std::string DesktopFile(const std::string& name) const;

  QTemporaryDir dir;
  FakeApp app;
  std::vector<MessageDialog> dialogs;
  // The button the user presses in each dialog: "action", "cancel" or "alternate".
  std::string press = "cancel";
  std::vector<StreamlinedErrorReporter::Fields> previews;
  bool sendInPreview = true;
  std::vector<std::string> opened;
  std::vector<std::string> log;

private:
  EnvScope home_, state_, config_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// The query of an address as (key, decoded value) pairs, in order.
StreamlinedErrorReporter::Fields DecodedQuery(const std::string& address);
