/*
 * Benchmarks register their limits through the RatioReport functions, which only append to lists,
 * and main reads those lists once every benchmark has run. In between, a console reporter stores
 * the seconds per iteration of each run under its plain name, and the ratio and time tables look
 * their operands up there. A row whose benchmark has no stored time is left out, so a filtered run
 * prints a shorter report. Verdicts are text alone: the exit status does not depend on them.
 */
#include "bench/RatioReport.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <tuple>
#include <vector>

namespace {

struct Figure {
  std::string name;
  double value, limit;
};
struct TimeLimit {
  std::string name, benchmark;
  double seconds;
};
struct OwnRatio {
  std::string name, over, under;
  double limit;
};

// A local static is built at the first call, so the Add functions work even from another file's
// static initialisers, whatever order those run in. The same holds for the two lists below.
std::vector<Figure>& figures() {
  static std::vector<Figure> f;
  return f;
}
std::vector<TimeLimit>& timeLimits() {
  static std::vector<TimeLimit> t;
  return t;
}
std::vector<OwnRatio>& ownRatios() {
  static std::vector<OwnRatio> r;
  return r;
}

// A benchmark's name without what its options add ("/iterations:5",
// "/real_time"), so that ratios can name benchmarks as they were registered.
std::string plainName(std::string name) {
  // Options are peeled from the end until a part is neither "real_time" nor holds a colon:
  // "ours/blur/8/iterations:5/real_time" becomes "ours/blur/8", and the argument 8 stays.
  for (size_t slash; (slash = name.rfind('/')) != std::string::npos;) {
    const std::string last = name.substr(slash + 1);
    if (last != "real_time" && last.find(':') == std::string::npos)
      break;
    name.erase(slash);
  }
  return name;
}

// Keeps the real time per iteration of every run next to the console output.
class Collector : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // The accumulated time covers all iterations, hence the division; runs with none are skipped.
    // Runs that share a plain name overwrite each other, so the last one counts.
    for (const Run& r : runs)
      if (r.iterations > 0)
        seconds[plainName(r.benchmark_name())] = r.real_accumulated_time / r.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
};

// A value equal to its limit passes.
const char* verdict(double value, double limit) {
  return value <= limit ? "ok" : "ABOVE TARGET";
}

} // namespace

namespace RatioReport {

void AddFigure(const std::string& name, double value, double limit) {
  figures().push_back({name, value, limit});
}

void AddTimeLimit(const std::string& name, const std::string& benchmark, double seconds) {
  timeLimits().push_back({name, benchmark, seconds});
}

void AddOwnRatio(const std::string& name, const std::string& over, const std::string& under,
                 double limit) {
  ownRatios().push_back({name, over, under, limit});
}

long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The field must include its colon: stol skips the blanks after it and stops at the unit, so
  // "VmRSS:   5120 kB" gives 5120.
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void ResetPeakMemory() {
  // The temporary stream closes at the end of the statement, so the write is done when the call
  // returns.
  std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace RatioReport

int main(int argc, char** argv) {
  // The benchmark library takes its own flags out of argv first, so that QApplication does not see
  // them.
  benchmark::Initialize(&argc, argv);
  // Painters, fonts and pictures need the application object, as in the
  // program; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n%-34s %10s %10s %10s  %s\n", "operation", "vs vips", "vs opencv", "vs faster",
              "target <= 1.0");
  for (const auto& [name, ours] : collector.seconds) {
    if (name.rfind("ours/", 0) != 0)
      continue;
    const std::string op = name.substr(5);
    // Zero stands for "no peer found yet". With ours at 0.006 s, vips at 0.004 and opencv at
    // 0.003, the ratios are 1.5 and 2.0, best ends at 0.003, and the last column shows 2.000,
    // above target.
    double best = 0;
    double ratios[2] = {0, 0};
    const char* peers[] = {"vips/", "opencv/"};
    for (int i = 0; i < 2; ++i) {
      auto it = collector.seconds.find(peers[i] + op);
      if (it == collector.seconds.end())
        continue;
      ratios[i] = ours / it->second;
      if (best == 0 || it->second < best)
        best = it->second;
    }
    if (best == 0)
      continue;
    // The printf below needs two cells at once, so the calls alternate between two static buffers;
    // a third cell in the same call would overwrite the first. A ratio of 0, a missing peer, shows
    // as "-".
    auto cell = [](double r) {
      static char buf[2][16];
      static int k = 0;
      k ^= 1;
      if (r == 0)
        std::snprintf(buf[k], sizeof buf[k], "%10s", "-");
      else
        std::snprintf(buf[k], sizeof buf[k], "%10.3f", r);
      return buf[k];
    };
    std::printf("%-34s %s %s %10.3f  %s\n", op.c_str(), cell(ratios[0]), cell(ratios[1]),
                ours / best, verdict(ours / best, 1.0));
  }
  for (const auto& r : ownRatios()) {
    // Both names must be given as plainName leaves them, without option suffixes, or the row is
    // dropped.
    auto a = collector.seconds.find(r.over), b = collector.seconds.find(r.under);
    if (a == collector.seconds.end() || b == collector.seconds.end())
      continue;
    const double v = a->second / b->second;
    std::printf("%-34s %10.3f  (target <= %.2f) %s\n", r.name.c_str(), v, r.limit,
                verdict(v, r.limit));
  }
  for (const auto& t : timeLimits()) {
    auto it = collector.seconds.find(t.benchmark);
    if (it == collector.seconds.end())
      continue;
    std::printf("%-34s %10.3f s (target <= %.2f s) %s\n", t.name.c_str(), it->second, t.seconds,
                verdict(it->second, t.seconds));
  }
  for (const auto& f : figures())
    std::printf("%-34s %10.3f  (target <= %.2f) %s\n", f.name.c_str(), f.value, f.limit,
                verdict(f.value, f.limit));
  benchmark::Shutdown();
  return 0;
}
