// The benchmarks' shared main and their report. A row names the work, times
// our side and, where one does the same work, a peer's, prints both sides'
// accuracy against an exact reference beside the times, and the row's own
// target. Accuracy travels from a benchmark to its row in the counters
// "max_abs" and "psnr" (dB) that the benchmark sets after its timed loop.
//
// Environment: PD_BENCH_FILTER (a regular expression, without regard to case)
// runs only the rows whose names match it; PD_BENCH_THREADS sets the threads
// of every side (0 or unset: every core); PD_BENCH_JSON names a file that
// receives the rows as JSON objects, one per line.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace BenchReport {

// The kinds of row, each with its own target; a limit of 0 or less prints the
// row for the record, without one.
// Our time alone.
void AddRecord(const std::string& name, const std::string& ours, const std::string& note = "");
// Our time over the peer's, at most limit.
void AddPeerRow(const std::string& name, const std::string& ours, const std::string& peer,
                const std::string& peerName, double limit, const std::string& note = "");
// Our time over that of another of our benchmarks, at most limit.
void AddOwnRatio(const std::string& name, const std::string& ours, const std::string& over,
                 double limit, const std::string& note = "");
// The counter `counter` of our benchmark over the peer's, at most limit; both in unit.
void AddPeerValueRow(const std::string& name, const std::string& ours, const std::string& peer,
                     const std::string& peerName, const std::string& counter,
                     const std::string& unit, double limit, const std::string& note = "");
// Our time over the memory-limit row's, at most limit.
void AddMemoryLimitRow(const std::string& name, const std::string& ours, double limit,
                       const std::string& note = "");
// Our time, at most limit seconds.
void AddSecondsRow(const std::string& name, const std::string& ours, double limit,
                   const std::string& note = "");
// The counter `counter` of our benchmark, at most limit, in unit.
void AddValueRow(const std::string& name, const std::string& ours, const std::string& counter,
                 const std::string& unit, double limit, const std::string& note = "");

// The benchmark every MemoryLimit row is measured against.
extern const char* const kMemoryLimitBenchmark;

// Accuracy of a result against an exact reference, over red, green and blue.
class Meter {
public:
  void Add(double value, double exact) {
    const double d = value - exact;
    sum_ += d * d;
    max_ = d > max_ ? d : -d > max_ ? -d : max_;
    ++count_;
  }
  // Two pictures of 4-byte pixels (blue, green, red, pad), the pad left out.
  void AddPixels(const uint8_t* values, const uint8_t* exact, size_t pixels);
  void Merge(const Meter& other) {
    sum_ += other.sum_;
    max_ = other.max_ > max_ ? other.max_ : max_;
    count_ += other.count_;
  }
  double MaxAbs() const { return max_; }
  double Psnr() const; // infinity for no difference
  // Sets the counters "max_abs" and "psnr" that the report shows.
  void Report(benchmark::State& state) const;

private:
  double sum_ = 0, max_ = 0;
  size_t count_ = 0;
};

// The threads each side may use: PD_BENCH_THREADS, or 0 for every core.
int Threads();

// The options every timed benchmark shares: milliseconds, wall-clock time,
// a fixed number of iterations (both sides of a row get the same).
benchmark::internal::Benchmark* Fixed(benchmark::internal::Benchmark* b, int iterations);
// Runs work once untimed (the warm-up both sides of a row get), then once
// per iteration, timed.
template <typename Work> void WarmThenTime(benchmark::State& state, Work&& work) {
  work();
  for (auto _ : state)
    work();
}

// A "kB" line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 when absent.
long StatusKilobytes(const char* field);
// Brings the process's peak resident size (VmHWM) down to its current size.
void ResetPeakMemory();

// Runs a program (argv[0] a path) to its end, its output to outputFile; its
// peak resident size in kilobytes, or -1 unless
// it exits with 0.
long RunProcess(const std::vector<std::string>& argv, const char* outputFile = "/dev/null");

} // namespace BenchReport
