// The framework's System module: the microsecond clock, the system log and
// the cooperative-thread yield point.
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

// Whether the user has pressed the system's cancel keys during a long task.
// Events are not handled inside the system's own loops here, so it is false
// unless a test says otherwise.
bool UserCancelled();
// Replaces the answer of UserCancelled (tests); an empty function restores it.
void SetUserCancelledSourceForTesting(std::function<bool()> source);

// Where the framework lets other cooperative threads run: nothing here.
inline void YieldToNextThread() {}

} // namespace System
