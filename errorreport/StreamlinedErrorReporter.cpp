#include "errorreport/StreamlinedErrorReporter.h"

#include <mutex>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/framework/System.h"

namespace {

std::mutex lock;
std::string& current() {
  static std::string text;
  return text;
}
std::string& applicationName() {
  static std::string name;
  return name;
}
double& startTime() {
  static double t = 0;
  return t;
}
std::function<void(const std::string&)>& observer() {
  static std::function<void(const std::string&)> o;
  return o;
}

} // namespace

void StreamlinedErrorReporter::CheckPoint(const std::string& text) {
  std::function<void(const std::string&)> watcher;
  {
    std::lock_guard<std::mutex> g(lock);
    current() = text;
    watcher = observer();
  }
  if (watcher)
    watcher(text);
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

void StreamlinedErrorReporter::init(const std::string& name) {
  std::lock_guard<std::mutex> g(lock);
  applicationName() = name;
  startTime() = System::Microseconds();
}

std::string StreamlinedErrorReporter::ApplicationName() {
  std::lock_guard<std::mutex> g(lock);
  return applicationName();
}

std::string StreamlinedErrorReporter::userName(bool shortName) const {
  CFStringRef name = CSCopyUserName(shortName);
  if (!name)
    return "";
  std::string text = CFStringGetUTF8String(name);
  CFRelease(name);
  return text;
}

void StreamlinedErrorReporter::HandleError(const RuntimeException& error) {
  System::DebugLog(ApplicationName() + " error: " + error.Message() + " (checkpoint \"" +
                   CheckPoint() + "\")");
}

void StreamlinedErrorReporter::SendFeedback(const std::string& text) {
  System::DebugLog(ApplicationName() + " feedback report: " + text);
}
