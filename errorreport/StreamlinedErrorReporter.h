// The program's error reporter: the trail of work steps (checkpoints), the
// error dialog and report file for an exception that escapes every handler,
// error, crash and feedback reports through the maker's web form (shown to
// the user before anything leaves), the crash detector for the next start,
// and the description of the computer the reports carry.
//
// All state is class-wide: callers make a fresh instance for each instance
// call. Everything runs on the main thread.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"

class IErrorReporterApp;

class StreamlinedErrorReporter {
public:
  virtual ~StreamlinedErrorReporter() = default;

  virtual void SendFeedback(const std::string& text);
  // The system time zone's name ("Europe/Berlin").
  virtual std::string userLocation();
  // Whether Unsanity's Application Enhancer is installed (never, here).
  virtual bool IsAPEinstalled();
  virtual std::string systemVersion();
  // Writes the error report file, then asks the user to send the report,
  // to quit at once (after offering to save changed documents) or to ignore
  // the error. Returns unless the program quits.
  virtual void HandleError(const RuntimeException& error);
  virtual std::string ModelName();
  virtual std::string userLanguage();
  virtual std::string quicktimeVersion();
  virtual std::string userName(bool shortName);
  virtual std::string processorModel();
  virtual std::string processorSpeed();
  virtual std::string memory();
  // "36 MB (21408 obj)".
  virtual std::string memoryUsage();
  virtual bool Mode64Bit();
  virtual std::string processorBreed();
  // At start-up: notices that the previous run did not quit cleanly, offers
  // its newest crash log as a crash report, and watches this run.
  virtual void CrashDetectorInstall();
  // At a clean quit.
  virtual void CrashDetectorRemove();
  // The hardware serial number is never read: "unidentified".
  virtual std::string SerialNumber();
  virtual std::string ModelIdentifier();
  virtual std::string HardwareSummary();
  virtual std::string HardwareBuildDate();
  virtual std::string updateString();
  // Time since init: days, hours, minutes and seconds as far as needed ("2:15:3").
  virtual std::string runningTime();
  virtual std::string GraphicsCardInfo();
  virtual std::string systemBuild();
  // Who signed the program: the id of its built-in update-signing key, else "unidentified".
  virtual std::string WhoMadeThis(const FolderItemRef& file);

  // Once, as the very first step of start-up, with the product name.
  static void init(const std::string& name);
  // The current checkpoint; the empty text clears it. With logging on a
  // checkpoint is also appended to the checkpoint log. With the environment
  // variable kTimesVariable set, each is also printed to stderr with its time
  // on the monotonic clock: "checkpoint <milliseconds> <text>".
  static constexpr const char* kTimesVariable = "PD_CHECKPOINT_TIMES";
  static void CheckPoint(const std::string& text);
  static std::string CheckPoint();
  // Also hands every checkpoint set to observer (tests); an empty function removes it.
  static void SetCheckPointObserverForTesting(std::function<void(const std::string&)> observer);
  // Writes memory, time and object statistics and text to the checkpoint
  // (logging on) or the system log.
  static void statLog(const std::string& text);
  static inline bool CheckPointLogging = false;
  // The microsecond count at the end of the last statLog.
  static inline double lastTicks = 0;

  // The shell's one call at start-up, right after init: hands over the
  // application object and installs the crash log writer for this run.
  static void ConnectApplication(IErrorReporterApp& app);
  // The application object; nil until the shell sets it (empty answers then).
  static void SetApp(IErrorReporterApp* app);
  // Where the checkpoint log and the error report file go: the desktop when
  // there is one, else the program's state folder.
  static FolderItemRef ReportsFolder();
  // The error report file in it, "Plumora Duvida Error Report.txt".
  static FolderItemRef ErrorReportFile();
  // The clock of the log lines and report headers (tests); empty restores it.
  static void SetClockForTesting(std::function<QDateTime()> clock);
  // What a report looks like as it will be sent: every key and its value,
  // decoded, in order. The user sees it before anything leaves.
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static PD_LOCALIZED(CloseDialog, "StreamlinedErrorReporter.CloseDialog", "Ignore");
  static PD_LOCALIZED(QuitCaption, "StreamlinedErrorReporter.QuitCaption", "Quit <appname>");
  static PD_LOCALIZED(SendReport, "StreamlinedErrorReporter.SendReport", "Send Report");
  static PD_LOCALIZED(DisplayMessage, "StreamlinedErrorReporter.DisplayMessage",
                      "<errMessage>Please send this error report to Kelvanto along with an "
                      "explanation of what you were doing at the time the error "
                      "occurred.\n\nSending an Error Report requires an active internet "
                      "connection.");
  static PD_LOCALIZED(CrashMessageTextWithAPE, "StreamlinedErrorReporter.CrashMessageTextWithAPE",
                      "WARNING unsanity haxies have been detcted on this computer, if <appName> "
                      "continues to crash then un-install all unsanity haxies.");
  static PD_LOCALIZED(CrashMessageText, "StreamlinedErrorReporter.CrashMessageText",
                      "<appName> crashed or was force quite last time it was used.");
  static PD_LOCALIZED(CrashexplainationWithAPE, "StreamlinedErrorReporter.CrashexplainationWithAPE",
                      "<AppName> has detected that it crashed or was force quit last time it was "
                      "used. <appName> has detected the presence of \"unsanity haxies\", which "
                      "have been proven to compromise the stability of other applications. "
                      "Should problems continue to occur on this computer we advise all unsanity "
                      "haxies be removed from this computer.");
  static PD_LOCALIZED(CrashExplaination, "StreamlinedErrorReporter.CrashExplaination",
                      "<appName> has detected that it crashed or was force quit last time it was "
                      "used.");
  static PD_LOCALIZED(SendReportAvailable, "StreamlinedErrorReporter.SendReportAvailable",
                      "If the application crashed please click on \"Send Report\" to send the "
                      "crash report to Kelvanto.");
  static PD_LOCALIZED(kRemovalInfo, "StreamlinedErrorReporter.kRemovalInfo", "Removal Info");
  static PD_LOCALIZED(kPreviewMessage, "StreamlinedErrorReporter.kPreviewMessage",
                      "This is everything the report sends to <appPublisher>. Send Report opens "
                      "it as the report form in your web browser.");
  static PD_LOCALIZED(kPreviewCancel, "StreamlinedErrorReporter.kPreviewCancel", "Cancel");
  static PD_LOCALIZED(kLeftOut, "StreamlinedErrorReporter.kLeftOut",
                      "[<count> characters left out]");
  static PD_LOCALIZED(kLeftOutOfErrorReport, "StreamlinedErrorReporter.kLeftOutOfErrorReport",
                      "[<count> characters left out; the whole report is in <file>]");
  // The report form's address: the maker's web site and "contact/reportForm.php".
  static std::string formURL(const std::string& language = "");

protected:
  // Opens the report form with the report (type 0 error, 1 feedback, 2 crash)
  // and the facts of the computer, after the user has seen and agreed to it.
  void Send(int32_t type, const std::string& text);
  // Without its first double quotation mark, percent-encoded.
  std::string prepText(const std::string& text);
  // The value of key in the profiler's report of dataType; "unidentified" when none.
  std::string getProfileInfo(const std::string& key, const std::string& dataType);
  // A crash log made short: its header lines, the crashed thread's frames
  // without addresses and the third-party plug-ins; or an error text.
  std::string CleanReport(const FolderItemRef& file);

private:
  // Send with a report of which leftOut characters were already cut off.
  void send(int32_t type, const std::string& text, int leftOut);
  // The value as it leaves: first quotation mark removed, home folder as "~".
  static std::string plainValue(const std::string& text);
  static bool askToSend(const Fields& fields);
  // An address a report or support page may be opened at: https with a host.
  static bool isSecure(const std::string& address);
  static IErrorReporterApp& app();
  static QDateTime now();
  // Appends text to the file; false (and one warning logged) when it cannot.
  static bool append(const FolderItemRef& file, const std::string& text);

  // The names the dialogs, files and crash logs carry.
  static constexpr char kProduct[] = "Plumora Duvida";
  static constexpr char kPublisher[] = "Kelvanto Co., Ltd.";
  // The report form keeps no more of a crash report and of the extra information.
  static constexpr int kMaxSentCharacters = 5120;

  static inline std::string ApplicationFixedName;
  static inline double appRunTime = 0;
};
