/*
 * Answers for the clocks, the log, the cancel keys and the mouse, each from its real source unless
 * a replacement is set. The four replacements are functions guarded by gMutex, and an empty one
 * selects the real source. The mouse event position is plain state without a lock, set and
 * restored by MouseEventPosition.
 */
#include "platform/framework/System.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtGlobal>
#include <chrono>
#include <cmath>
#include <mutex>
#include <time.h>

namespace {
std::mutex gMutex;
std::function<double()> gClock;
std::function<double()> gTicks;
std::function<void(const std::string&)> gSink;
std::function<bool()> gCancelled;
} // namespace

double System::Microseconds() {
  {
    std::lock_guard lock(gMutex);
    // Runs with gMutex held, and the mutex is not recursive: a clock source must not call a
    // function here that locks it.
    if (gClock) return gClock();
  }
  using namespace std::chrono;
  return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void System::SetMicrosecondsSourceForTesting(std::function<double()> source) {
  std::lock_guard lock(gMutex);
  gClock = std::move(source);
}

double System::Ticks() {
  {
    std::lock_guard lock(gMutex);
    if (gTicks) return gTicks();
  }
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  // Whole ticks only: 1.51 seconds are 90.6 sixtieths and give 90.
  return std::floor((static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9) * 60.0);
}

void System::SetTicksSourceForTesting(std::function<double()> source) {
  std::lock_guard lock(gMutex);
  gTicks = std::move(source);
}

void System::DebugLog(const std::string& text) {
  qWarning("%s", text.c_str());
  // The sink is copied under the lock and called after its release, so it may log or replace the
  // sink without a deadlock.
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

namespace {
bool gHaveEventPosition = false;
int gEventX = 0, gEventY = 0;
} // namespace

int System::MouseX() {
  if (gHaveEventPosition) return gEventX;
  // Without a QGuiApplication there is no cursor to ask, and the answer is 0.
  return qGuiApp ? QCursor::pos().x() : 0;
}

int System::MouseY() {
  if (gHaveEventPosition) return gEventY;
  return qGuiApp ? QCursor::pos().y() : 0;
}

// Keeps the former position and flag, so that nested scopes put back the outer event's position as
// they end.
System::MouseEventPosition::MouseEventPosition(int x, int y)
    : had_(gHaveEventPosition), x_(gEventX), y_(gEventY) {
  gHaveEventPosition = true;
  gEventX = x;
  gEventY = y;
}

System::MouseEventPosition::~MouseEventPosition() {
  gHaveEventPosition = had_;
  gEventX = x_;
  gEventY = y_;
}
