/*
 * Records checkpoints and statistics lines, and supplies the application object, the report
 * folder, the clock and the user details to the rest of the reporter. A checkpoint goes to memory
 * first, then to the observer, to stderr and to the log file, each of these under its own
 * condition. The mutex covers only the checkpoint text and its observer. File output goes through
 * append, which reports failure by its result and a debug line.
 */
#include "errorreport/StreamlinedErrorReporter.h"

#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <time.h>

#include "errorreport/IErrorReporterApp.h"
#include "foundation_bridge/CFTimeZone.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/FileAccess.h"
#include "platform/framework/Runtime.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/shell/CrashLogWriter.h"

namespace {

std::mutex lock;
// Built on first use, so a checkpoint set while other static objects are still being constructed
// finds a valid string.
std::string& current() {
  static std::string text;
  return text;
}

std::function<void(const std::string&)>& observer() {
  static std::function<void(const std::string&)> o;
  return o;
}

std::function<QDateTime()>& wallClock() {
  static std::function<QDateTime()> c;
  return c;
}

// Answers while the shell has not handed over the application object.
class NoApp final : public IErrorReporterApp {
public:
  std::string ShortVersion() const override { return ""; }
  int32_t Build() const override { return 0; }
  std::string ExtraAppInfo() const override { return ""; }
  FolderItemRef ExecutableFile() const override { return nullptr; }
  void AutoQuit(bool) override {}
  std::string URLApplicationPublisher() const override { return ""; }
  // True means the user did not cancel, so a caller that is about to end the program carries on
  // when no application is connected.
  bool SaveChangedDocuments() override { return true; }
};

IErrorReporterApp*& theApp() {
  static IErrorReporterApp* a = nullptr;
  return a;
}

// Pads to two places for the log's clock time: 7 gives "07", 12 gives "12". Meant for values from
// 0 to 99.
std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

void StreamlinedErrorReporter::init(const std::string& name) {
  ApplicationFixedName = name;
  appRunTime = System::Ticks();
}

void StreamlinedErrorReporter::CheckPoint(const std::string& text) {
  std::function<void(const std::string&)> watcher;
  {
    std::lock_guard<std::mutex> g(lock);
    current() = text;
    // The observer is copied here and called after the lock is released. The mutex is not
    // recursive, so an observer that reads CheckPoint() would otherwise deadlock.
    watcher = observer();
  }
  if (watcher)
    watcher(text);
  if (!text.empty() && std::getenv(kTimesVariable)) {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // Seconds and nanoseconds become milliseconds: 2 s and 500000 ns print as 2000.500. The
    // monotonic clock keeps differences between lines right when the wall clock is changed.
    std::fprintf(stderr, "checkpoint %.3f %s\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6, text.c_str());
  }
  // Empty text still replaces the current checkpoint and reaches the observer, but is never
  // written to the log.
  if (!CheckPointLogging || text.empty())
    return;
  const QDateTime t = now();
  const std::string line = QLocale().toString(t.date(), QLocale::ShortFormat).toStdString() + " " +
                           twoDigits(t.time().hour()) + ":" + twoDigits(t.time().minute()) + ":" +
                           twoDigits(t.time().second()) + " " + text + "\n";
  FolderItemRef folder = ReportsFolder();
  append(folder ? folder->Child(std::string(kProduct) + ".log") : nullptr, line);
}

void StreamlinedErrorReporter::SetCheckPointObserverForTesting(
    std::function<void(const std::string&)> o) {
  std::lock_guard<std::mutex> g(lock);
  observer() = std::move(o);
}

std::string StreamlinedErrorReporter::CheckPoint() {
  std::lock_guard<std::mutex> g(lock);
  return current();
}

void StreamlinedErrorReporter::statLog(const std::string& text) {
  const char* pattern = "###,###,###,###,###";
  const double micro = System::Microseconds();
  // The columns are memory used, the time now, the time since the previous call, the object count
  // and the text. With lastTicks at 5000 and micro at 6200 the third is 1200.
  const std::string line = Format(static_cast<double>(Runtime::MemoryUsed()), pattern) + "  " +
                           Format(micro, pattern) + "/" + Format(micro - lastTicks, pattern) +
                           "  " + std::to_string(Runtime::ObjectCount()) + "  " + text;
  if (CheckPointLogging)
    CheckPoint(line);
  else
    System::DebugLog(line);
  // Read again after the output, so the time spent writing this line is not counted in the next
  // difference.
  lastTicks = System::Microseconds();
}

void StreamlinedErrorReporter::ConnectApplication(IErrorReporterApp& app) {
  SetApp(&app);
  // The version is taken from the object once, here; "1.0" with build 3 becomes "1.0 (3)".
  CrashLogWriter::Install(kProduct, app.ShortVersion() + " (" + std::to_string(app.Build()) + ")");
}

// Only the pointer is kept, so the object must outlive its use through app(). Null brings back the
// empty answers.
void StreamlinedErrorReporter::SetApp(IErrorReporterApp* app) {
  theApp() = app;
}

IErrorReporterApp& StreamlinedErrorReporter::app() {
  static NoApp none;
  return theApp() ? *theApp() : none;
}

// Falls back to the application state folder when there is no desktop directory. The result can be
// null, which callers check.
FolderItemRef StreamlinedErrorReporter::ReportsFolder() {
  FolderItemRef desktop = SpecialFolder::Desktop();
  if (desktop && desktop->Directory())
    return desktop;
  return SpecialFolder::ApplicationState();
}

FolderItemRef StreamlinedErrorReporter::ErrorReportFile() {
  FolderItemRef folder = ReportsFolder();
  return folder ? folder->Child(std::string(kProduct) + " Error Report.txt") : nullptr;
}

void StreamlinedErrorReporter::SetClockForTesting(std::function<QDateTime()> c) {
  wallClock() = std::move(c);
}

QDateTime StreamlinedErrorReporter::now() {
  return wallClock() ? wallClock()() : QDateTime::currentDateTime();
}

bool StreamlinedErrorReporter::append(const FolderItemRef& file, const std::string& text) {
  if (!file) {
    System::DebugLog("Unable to write to a report file");
    return false;
  }
  std::error_code ec;
  // An error here is not examined, since the write below then fails and logs the reason.
  std::filesystem::create_directories(file->path().parent_path(), ec);
  // Only a regular file, opened without waiting: a FIFO or device of the
  // report's name would hold the window's thread for good.
  if (FileAccess::WriteRegular(file->NativePath(), text, true))
    return true;
  System::DebugLog("Unable to write to " + file->NativePath() + ": " + FileAccess::LastFailure());
  return false;
}

// The system time zone's name stands in for a location; a missing zone or name gives "".
std::string StreamlinedErrorReporter::userLocation() {
  CFTimeZonePtr zone = CFTimeZone::SystemTimeZone();
  CFStringPtr name = zone ? zone->Name() : nullptr;
  return name ? name->StringValue() : "";
}

std::string StreamlinedErrorReporter::userName(bool shortName) {
  CFStringPtr name = CoreFoundation::CopyUserName(shortName);
  return name ? name->StringValue() : "";
}
