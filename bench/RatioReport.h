// The benchmarks' shared main: runs every benchmark, then prints each of our
// operations ("ours/<op>") as a ratio to the same operation of each peer
// ("<peer>/<op>") and to the faster peer, plus any figures a program adds.
#pragma once

#include <string>

namespace RatioReport {

// A measured figure with its limit, printed after the ratios.
void AddFigure(const std::string& name, double value, double limit);
// The real time per run of one benchmark ("ours/a"), in seconds, with its limit.
void AddTimeLimit(const std::string& name, const std::string& benchmark, double seconds);
// A ratio of two of our own benchmarks ("ours/a" over "ours/b") with its limit.
void AddOwnRatio(const std::string& name, const std::string& over, const std::string& under,
                 double limit);

// A "kB" line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 when absent.
long StatusKilobytes(const char* field);
// Brings the process's peak resident size (VmHWM) down to its current size.
void ResetPeakMemory();

} // namespace RatioReport
