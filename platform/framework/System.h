// The framework's System module: the microsecond and tick clocks, the system
// log, the mouse position and the cooperative-thread yield point.
#pragma once

#include <functional>
#include <string>

namespace System {

// Microseconds since an arbitrary start (monotonic).
double Microseconds();
// Replaces the clock (tests of time thresholds); an empty function restores it.
void SetMicrosecondsSourceForTesting(std::function<double()> source);

// Sixtieths of a second since the computer started (suspended time included).
double Ticks();
// Replaces the tick clock (tests); an empty function restores it.
void SetTicksSourceForTesting(std::function<double()> source);

// Writes a line to the system log (qWarning).
void DebugLog(const std::string& text);
// Also hands every logged line to sink (tests); an empty function removes it.
void SetLogSinkForTesting(std::function<void(const std::string&)> sink);

// Whether the user has pressed the system's cancel keys during a long task.
// Events are not handled inside the system's own loops here, so it is false
// unless a test says otherwise.
bool UserCancelled();
// Replaces the answer of UserCancelled (tests); an empty function restores it.
void SetUserCancelledSourceForTesting(std::function<bool()> source);

// The mouse's position on the screen; while a control handles a mouse event,
// where that event happened.
int MouseX();
int MouseY();
// Sets the position a mouse event reports while it is handled.
class MouseEventPosition {
public:
  MouseEventPosition(int x, int y);
  ~MouseEventPosition();
  MouseEventPosition(const MouseEventPosition&) = delete;
  MouseEventPosition& operator=(const MouseEventPosition&) = delete;

private:
  bool had_;
  int x_, y_;
};

// Where the framework lets other cooperative threads run: nothing here.
inline void YieldToNextThread() {}

} // namespace System
