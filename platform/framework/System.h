// The framework's System module: the microsecond and tick clocks, the system log and
// the cooperative-thread yield point.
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

// Where the framework lets other cooperative threads run: nothing here.
inline void YieldToNextThread() {}

} // namespace System
