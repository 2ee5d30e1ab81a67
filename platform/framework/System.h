// The framework's System module: the microsecond clock, the system log, the
// pointer's screen position and the cooperative-thread yield point.
#pragma once

#include <functional>
#include <string>

namespace System {

// Microseconds since an arbitrary start (monotonic).
double Microseconds();
// Replaces the clock (tests of time thresholds); an empty function restores it.
void SetMicrosecondsSourceForTesting(std::function<double()> source);

// Writes a line to the system log (qWarning).
void DebugLog(const std::string& text);
// Also hands every logged line to sink (tests); an empty function removes it.
void SetLogSinkForTesting(std::function<void(const std::string&)> sink);

// The pointer's global position (origin at the top left of the main screen).
int MouseX();
int MouseY();
// Replaces the pointer position (tests); an empty function restores it.
void SetMousePositionSourceForTesting(std::function<void(int& x, int& y)> source);

// Where the framework lets other cooperative threads run: nothing here.
inline void YieldToNextThread() {}

} // namespace System
