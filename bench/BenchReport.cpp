/*
 * Runs the benchmarks that the report's rows need and prints each row's result against its target.
 * The Add functions fill one shared list of rows; selectedRows picks from it and builds the
 * library's filter, Collector keeps each benchmark's time and counters under its plain name, and
 * report joins the two by those names. No row may be added once selectedRows has run, since it
 * hands out pointers into the list. A missed target does not change the exit code.
 */
#include "bench/BenchReport.h"

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/framework/ParallelRows.h"
#include "platform/framework/SpecialFolder.h"

extern char** environ;

namespace BenchReport {

// The yardstick of the MemoryLimit rows: selectedRows adds it to the filter and report divides by
// its time, so the benchmark has to be registered under exactly this name.
const char* const kMemoryLimitBenchmark = "memory limit: copy 6000x4000 into a touched buffer";

namespace {

// Decides how report gets a row's value: a ratio of times for PeerRatio, OwnRatio and MemoryLimit,
// our time for Seconds, our counter for Value, a ratio of counters for PeerValue. Record shows the
// ratio to a peer, if there is one, without judging it.
enum class Goal { Record, PeerRatio, OwnRatio, MemoryLimit, Seconds, Value, PeerValue };

// ours, peer and over are names without option suffixes, because the results are looked up by
// plainName.
struct Row {
  std::string name;     // the work, as the report prints it
  std::string ours;     // our benchmark's name
  std::string peer;     // the peer's benchmark, or empty
  std::string peerName; // what the peer runs
  Goal goal = Goal::Record;
  // The highest value that still meets the target; 0 or less means there is no target.
  double limit = 0;
  std::string over;    // OwnRatio
  std::string counter; // Value, PeerValue
  std::string unit;    // Value, PeerValue
  std::string note;    // what the two sides do not share
};

std::vector<Row>& rows() {
  // Built at first use, so static initializers in other files can add rows whatever order they run
  // in.
  static std::vector<Row> r;
  return r;
}

// What one benchmark gave.
struct Result {
  double seconds = 0; // per iteration, wall clock
  std::map<std::string, double> counters;
  double load = 0; // the one-minute load average when it ended
};

double loadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

// A benchmark's name without what its options add ("/iterations:5",
// "/real_time"), so that rows can name benchmarks as they were registered.
std::string plainName(std::string name) {
  static const std::regex option(
      R"(/(real_time|process_time|manual_time|(iterations|repeats|threads|min_time|min_warmup_time):[0-9.]+s?)$)");
  // The pattern is tied to the end, so suffixes go one by one from the right:
  // "Blur/iterations:5/real_time" becomes "Blur/iterations:5" and then "Blur".
  for (std::smatch m; std::regex_search(name, m, option);)
    name.erase(static_cast<size_t>(m.position(0)));
  return name;
}

class Collector : public benchmark::ConsoleReporter {
public:
  Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  std::map<std::string, Result> results;
  void ReportRuns(const std::vector<Run>& runs) override {
    // A repeated benchmark keeps its fastest repetition: the others' extra
    // time is the machine's other work.
    const Run* fastest = nullptr;
    for (const Run& r : runs) {
      // Failed runs and aggregates such as the mean are no repetitions. If nothing else is left,
      // no result is stored, and report passes over a row whose own side or peer is missing.
      if (r.iterations <= 0 || r.error_occurred || r.run_type == Run::RT_Aggregate)
        continue;
      if (!fastest || seconds(r) < seconds(*fastest))
        fastest = &r;
    }
    if (fastest) {
      Result& out = results[plainName(fastest->benchmark_name())];
      out.seconds = seconds(*fastest);
      for (const auto& [name, counter] : fastest->counters)
        out.counters[name] = counter.value;
      out.load = loadAverage();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  static double seconds(const Run& r) {
    // The accumulated time covers all iterations: 0.5 s over 5 iterations is 0.1 s each.
    return r.real_accumulated_time / static_cast<double>(r.iterations);
  }
  const Result* find(const std::string& name) const {
    auto it = results.find(name);
    return it == results.end() ? nullptr : &it->second;
  }
};

// Escapes a benchmark name for the benchmark library's filter.
std::string literal(const std::string& name) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  // The backslash is literal and $& is the matched character: "copy (2x)" becomes "copy \(2x\)".
  return std::regex_replace(name, special, R"(\$&)");
}

// The rows PD_BENCH_FILTER selects, and the filter that runs what they need.
std::vector<const Row*> selectedRows(std::string& spec) {
  const char* filter = std::getenv("PD_BENCH_FILTER");
  // An unset or empty filter selects every named row. The pattern may match anywhere in the row's
  // name, not the benchmark's, and ignores case.
  const std::regex pattern(filter && *filter ? filter : ".", std::regex::icase);
  std::vector<const Row*> chosen;
  std::set<std::string> needed;
  for (const Row& r : rows()) {
    if (!std::regex_search(r.name, pattern))
      continue;
    chosen.push_back(&r);
    // A ratio needs both sides run, so a chosen row brings in its peer and its over; the set lists
    // a shared one once.
    for (const std::string* b : {&r.ours, &r.peer, &r.over})
      if (!b->empty())
        needed.insert(*b);
    if (r.goal == Goal::MemoryLimit)
      needed.insert(kMemoryLimitBenchmark);
  }
  std::vector<std::string> alternatives;
  for (const std::string& b : needed)
    alternatives.push_back(literal(b));
  // Blur and Glow give ^(Blur|Glow)(/|$): option suffixes may follow a name, but "Blur large" is
  // not run along with "Blur".
  spec = "^(";
  for (size_t i = 0; i < alternatives.size(); ++i) {
    if (i > 0)
      spec.push_back('|');
    spec.append(alternatives[i]);
  }
  spec.append(")(/|$)");
  return chosen;
}

struct Accuracy {
  // A maxAbs of -1 marks an accuracy that was not measured.
  double maxAbs = -1, psnr = 0;
  bool measured() const { return maxAbs >= 0; }
};

Accuracy accuracyOf(const Result* r) {
  Accuracy a;
  if (!r)
    return a;
  auto m = r->counters.find("max_abs"), p = r->counters.find("psnr");
  if (m != r->counters.end() && p != r->counters.end())
    a = {m->second, p->second};
  return a;
}

std::string accuracyText(const Accuracy& a) {
  if (!a.measured())
    return "accuracy -";
  char buf[64];
  if (std::isinf(a.psnr))
    std::snprintf(buf, sizeof buf, "max %.3g, exact", a.maxAbs);
  else
    std::snprintf(buf, sizeof buf, "max %.3g, %.1f dB", a.maxAbs, a.psnr);
  return buf;
}

std::string number(double v, const char* format = "%.4g") {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\')
      out += '\\', out += static_cast<char>(c);
    else if (c < 0x20)
      out += "\\u00" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    else
      out += static_cast<char>(c);
  }
  return out + "\"";
}

std::string jsonNumber(double v) {
  if (std::isnan(v))
    return "null";
  // JSON has no infinity; 1e999 is a valid number too large for a double.
  if (std::isinf(v))
    return v > 0 ? "1e999" : "-1e999";
  return number(v, "%.6g");
}

double counterOf(const Result* r, const std::string& counter) {
  // A missing result or counter gives NaN, which report does not count as met.
  if (!r)
    return NAN;
  auto it = r->counters.find(counter);
  return it == r->counters.end() ? NAN : it->second;
}

std::string targetText(const Row& r) {
  const std::string l = number(r.limit, "%.3g");
  if (r.limit <= 0)
    return "for the record";
  switch (r.goal) {
  case Goal::Record:
    return "for the record";
  case Goal::PeerRatio:
  case Goal::PeerValue:
    return "<= " + l + " of the peer";
  case Goal::OwnRatio:
    return "<= " + l + " of \"" + r.over + "\"";
  case Goal::MemoryLimit:
    return "<= " + l + " x the memory limit";
  case Goal::Seconds:
    return "<= " + l + " s";
  case Goal::Value:
    return "<= " + l + " " + r.unit;
  }
  return "";
}

void report(const Collector& c, const std::vector<const Row*>& chosen) {
  const char* jsonPath = std::getenv("PD_BENCH_JSON");
  std::ofstream jsonOut;
  if (jsonPath && *jsonPath)
    jsonOut.open(jsonPath, std::ios::app);
  const Result* limitRow = c.find(kMemoryLimitBenchmark);
  std::printf("\n");
  for (const Row* rp : chosen) {
    const Row& r = *rp;
    const Result* ours = c.find(r.ours);
    const Result* peer = r.peer.empty() ? nullptr : c.find(r.peer);
    if (!ours || (!r.peer.empty() && !peer))
      continue; // a side failed; the benchmark output says why
    const Accuracy oursAcc = accuracyOf(ours), peerAcc = accuracyOf(peer);
    double value = NAN;
    switch (r.goal) {
    case Goal::Record:
    case Goal::PeerRatio:
      // 0.030 s against 0.060 s gives 0.5, which meets a limit of 0.8; below 1 we are faster.
      value = peer ? ours->seconds / peer->seconds : NAN;
      break;
    case Goal::OwnRatio:
      if (const Result* o = c.find(r.over))
        value = ours->seconds / o->seconds;
      break;
    case Goal::MemoryLimit:
      if (limitRow)
        value = ours->seconds / limitRow->seconds;
      break;
    case Goal::Seconds:
      value = ours->seconds;
      break;
    case Goal::Value: {
      auto it = ours->counters.find(r.counter);
      if (it != ours->counters.end())
        value = it->second;
      break;
    }
    case Goal::PeerValue:
      value = counterOf(ours, r.counter) / counterOf(peer, r.counter);
      break;
    }
    // Speed gained by lower accuracy does not count: against a peer at 44 dB we need at least 41
    // dB. A peer with an infinite PSNR is not compared.
    const bool lessAccurate = oursAcc.measured() && peerAcc.measured() &&
                              std::isfinite(peerAcc.psnr) && oursAcc.psnr < peerAcc.psnr - 3;
    const bool hasTarget = r.goal != Goal::Record && r.limit > 0;
    const bool met = hasTarget && !std::isnan(value) && value <= r.limit && !lessAccurate;
    const char* verdict = !hasTarget     ? "-"
                          : lessAccurate ? "LESS ACCURATE than the peer: not met"
                          : met          ? "met"
                                         : "NOT MET";
    std::printf("%s\n", r.name.c_str());
    if (r.goal == Goal::PeerValue)
      std::printf("    ours %s %s | %s %s %s", number(counterOf(ours, r.counter), "%.1f").c_str(),
                  r.unit.c_str(), r.peerName.c_str(),
                  number(counterOf(peer, r.counter), "%.1f").c_str(), r.unit.c_str());
    else
      std::printf("    ours %s ms (%s)", number(ours->seconds * 1e3, "%.1f").c_str(),
                  accuracyText(oursAcc).c_str());
    if (peer && r.goal != Goal::PeerValue)
      std::printf(" | %s %s ms (%s)", r.peerName.c_str(),
                  number(peer->seconds * 1e3, "%.1f").c_str(), accuracyText(peerAcc).c_str());
    std::printf("\n    %s %s | target %s | %s | load %.1f\n",
                r.goal == Goal::Value     ? "value"
                : r.goal == Goal::Seconds ? "seconds"
                                          : "ratio",
                number(value).c_str(), targetText(r).c_str(), verdict, ours->load);
    if (!r.note.empty())
      std::printf("    note: %s\n", r.note.c_str());
    if (!jsonOut)
      continue;
    // "ratio" carries value whatever the goal, so a Seconds row has seconds there and a Value row
    // its own unit; "limit" and "met" are null without a target.
    jsonOut << "{\"row\": " << json(r.name) << ", \"ours_s\": " << jsonNumber(ours->seconds);
    if (r.goal == Goal::PeerValue)
      jsonOut << ", \"unit\": " << json(r.unit)
              << ", \"ours_value\": " << jsonNumber(counterOf(ours, r.counter))
              << ", \"peer_value\": " << jsonNumber(counterOf(peer, r.counter));
    jsonOut << ", \"peer\": " << (peer ? json(r.peerName) : "null")
            << ", \"peer_s\": " << (peer ? jsonNumber(peer->seconds) : "null")
            << ", \"ratio\": " << jsonNumber(value)
            << ", \"ours_max_abs\": " << (oursAcc.measured() ? jsonNumber(oursAcc.maxAbs) : "null")
            << ", \"ours_psnr\": " << (oursAcc.measured() ? jsonNumber(oursAcc.psnr) : "null")
            << ", \"peer_max_abs\": " << (peerAcc.measured() ? jsonNumber(peerAcc.maxAbs) : "null")
            << ", \"peer_psnr\": " << (peerAcc.measured() ? jsonNumber(peerAcc.psnr) : "null")
            << ", \"target\": " << json(targetText(r))
            << ", \"limit\": " << (hasTarget ? jsonNumber(r.limit) : "null")
            << ", \"met\": " << (hasTarget ? (met ? "true" : "false") : "null")
            << ", \"load\": " << jsonNumber(ours->load) << ", \"note\": " << json(r.note) << "}\n";
  }
}

} // namespace

namespace {

// The reference is good only until the next add, which may move the list's storage, so callers
// fill in the remaining fields at once.
Row& add(const std::string& name, const std::string& ours, Goal goal, double limit,
         const std::string& note) {
  Row r;
  r.name = name;
  r.ours = ours;
  r.goal = goal;
  r.limit = limit;
  r.note = note;
  rows().push_back(std::move(r));
  return rows().back();
}

} // namespace

void AddRecord(const std::string& name, const std::string& ours, const std::string& note) {
  add(name, ours, Goal::Record, 0, note);
}

void AddPeerRow(const std::string& name, const std::string& ours, const std::string& peer,
                const std::string& peerName, double limit, const std::string& note) {
  // Without a limit the row becomes a Record, which still shows the ratio to the peer.
  Row& r = add(name, ours, limit > 0 ? Goal::PeerRatio : Goal::Record, limit, note);
  r.peer = peer;
  r.peerName = peerName;
}

void AddPeerValueRow(const std::string& name, const std::string& ours, const std::string& peer,
                     const std::string& peerName, const std::string& counter,
                     const std::string& unit, double limit, const std::string& note) {
  Row& r = add(name, ours, Goal::PeerValue, limit, note);
  r.peer = peer;
  r.peerName = peerName;
  r.counter = counter;
  r.unit = unit;
}

void AddOwnRatio(const std::string& name, const std::string& ours, const std::string& over,
                 double limit, const std::string& note) {
  add(name, ours, Goal::OwnRatio, limit, note).over = over;
}

void AddMemoryLimitRow(const std::string& name, const std::string& ours, double limit,
                       const std::string& note) {
  add(name, ours, Goal::MemoryLimit, limit, note);
}

void AddSecondsRow(const std::string& name, const std::string& ours, double limit,
                   const std::string& note) {
  add(name, ours, Goal::Seconds, limit, note);
}

void AddValueRow(const std::string& name, const std::string& ours, const std::string& counter,
                 const std::string& unit, double limit, const std::string& note) {
  Row& r = add(name, ours, Goal::Value, limit, note);
  r.counter = counter;
  r.unit = unit;
}

void Meter::AddPixels(const uint8_t* values, const uint8_t* exact, size_t pixels) {
  // Pixels are 4 bytes; the fourth is left out, so padding does not sway the figures.
  for (size_t i = 0; i < pixels * 4; i += 4)
    for (int c = 0; c < 3; ++c)
      Add(values[i + c], exact[i + c]);
}

double Meter::Psnr() const {
  // Without a difference the formula below would divide by zero.
  if (count_ == 0 || sum_ == 0)
    return INFINITY;
  // A quotient sum_ / count_ of 1 gives 48.1 dB, and one ten times as large gives 10 dB less.
  return 10 * std::log10(255.0 * 255.0 / (sum_ / static_cast<double>(count_)));
}

void Meter::Report(benchmark::State& state) const {
  state.counters["max_abs"] = MaxAbs();
  state.counters["psnr"] = Psnr();
}

int Threads() {
  const char* v = std::getenv("PD_BENCH_THREADS");
  // Unset, negative and non-numeric values all end as 0, with which main leaves the thread count
  // alone.
  return v && *v ? std::max(0, std::atoi(v)) : 0;
}

benchmark::internal::Benchmark* Fixed(benchmark::internal::Benchmark* b, int iterations) {
  // Wall clock time is used because the main thread's CPU time would miss work done on other
  // threads. plainName removes the suffixes these options add to the name.
  return b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
}

long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  // field needs its colon, as in "VmHWM:", because stol reads from right after it, skips the
  // blanks and stops before "kB".
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return std::stol(line.substr(std::string(field).size()));
  return 0;
}

void ResetPeakMemory() {
  // Linux sets the process's peak resident size back to the current one when 5 is written here.
  // The temporary stream is flushed and closed at the end of the statement.
  std::ofstream("/proc/self/clear_refs") << "5";
}

long RunProcess(const std::vector<std::string>& argv, const char* outputFile) {
  std::vector<char*> args;
  // The pointers lead into argv's own strings, and posix_spawn needs a null pointer at the end of
  // the list.
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile, O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] has to be a path; it returns its error instead of
  // setting errno.
  const int started = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0)
    return -1;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone, so earlier programs do not raise the figure, which
  // Linux counts in kilobytes.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

} // namespace BenchReport

int main(int argc, char** argv) {
  // Takes the library's own options out of argv before Qt reads it.
  benchmark::Initialize(&argc, argv);
  std::string spec;
  const std::vector<const BenchReport::Row*> chosen = BenchReport::selectedRows(spec);
  if (chosen.empty())
    return 0;
  // Set before a benchmark can start parallel work.
  if (const int threads = BenchReport::Threads())
    SetParallelThreadCount(threads);
  // Painters, fonts and pictures need the application object, as in the
  // program; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  BenchReport::Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector, spec);
  BenchReport::report(collector, chosen);
  benchmark::Shutdown();
  // The files the benchmarks made (photographs, encoded copies) go with the run.
  std::error_code ignored;
  // With an error code passed in, a failed removal does not throw after the report is out.
  std::filesystem::remove_all(SpecialFolder::Temporary()->path(), ignored);
  return 0;
}
