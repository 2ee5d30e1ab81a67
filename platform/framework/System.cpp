#include "platform/framework/System.h"

#include <QtGlobal>
#include <chrono>
#include <mutex>

namespace {
std::mutex gMutex;
std::function<double()> gClock;
std::function<void(const std::string&)> gSink;
std::function<bool()> gCancelled;
} // namespace

double System::Microseconds() {
  {
    std::lock_guard lock(gMutex);
    if (gClock) return gClock();
  }
  using namespace std::chrono;
  return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void System::SetMicrosecondsSourceForTesting(std::function<double()> source) {
  std::lock_guard lock(gMutex);
  gClock = std::move(source);
}

void System::DebugLog(const std::string& text) {
  qWarning("%s", text.c_str());
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(gMutex);
    sink = gSink;
  }
  if (sink) sink(text);
}

void System::SetLogSinkForTesting(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

bool System::UserCancelled() {
  std::function<bool()> source;
  {
    std::lock_guard lock(gMutex);
    source = gCancelled;
  }
  return source ? source() : false;
}

void System::SetUserCancelledSourceForTesting(std::function<bool()> source) {
  std::lock_guard lock(gMutex);
  gCancelled = std::move(source);
}
