#include "platform/framework/System.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtGlobal>
#include <chrono>
#include <mutex>

namespace {
std::mutex gMutex;
std::function<double()> gClock;
std::function<void(const std::string&)> gSink;
std::function<void(int&, int&)> gMouse;

void mousePosition(int& x, int& y) {
  {
    std::lock_guard lock(gMutex);
    if (gMouse) {
      gMouse(x, y);
      return;
    }
  }
  x = y = 0;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return;
  const QPoint p = QCursor::pos();
  x = p.x();
  y = p.y();
}
} // namespace

double System::Microseconds() {
  {
    std::lock_guard lock(gMutex);
    if (gClock)
      return gClock();
  }
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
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
  if (sink)
    sink(text);
}

void System::SetLogSinkForTesting(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

int System::MouseX() {
  int x, y;
  mousePosition(x, y);
  return x;
}

int System::MouseY() {
  int x, y;
  mousePosition(x, y);
  return y;
}

void System::SetMousePositionSourceForTesting(std::function<void(int&, int&)> source) {
  std::lock_guard lock(gMutex);
  gMouse = std::move(source);
}
