// The update feed: an XML document whose root holds "Update" entries. Reads
// it whole and works out which entries apply to the running build and
// computer and what they set, in document order (a later entry overwrites
// what it sets). Pure: no window, no network; any thread.
#pragma once

#include <string>

namespace UpdateFeed {

// What the entries are matched against.
struct Computer {
  double build = 0;         // the running build number
  double systemVersion = 0; // VERSION_ID of the system, 0 when unknown
  std::string platform;     // "Linux"
  std::string processor;    // "X86" on x86-64; "" matches only "ANY"
};

// The running computer for build: "Linux", its processor and /etc/os-release.
Computer ThisComputer(double build);
// VERSION_ID of os-release text read as a decimal number; 0 when absent.
double SystemVersionNumber(const std::string& osRelease);

// Entry states the feed decides.
inline constexpr int kNothingApplied = 0; // no entry of a known type applied
inline constexpr int kDownload = 1;       // update available
inline constexpr int kUnprocessable = 6;  // the body cannot be read as a feed
inline constexpr int kMoreInfo = 7;       // paid update on the maker's site

struct Result {
  int state = kNothingApplied;
  // Some entry applied (the window shows itself; UpdateAvailable is set).
  bool applied = false;
  std::string DownloadURL;
  std::string DownloadFormat;
  std::string DownloadExecutable;
  std::string DownloadDMGMountedName;
  std::string Changes;
};

// Evaluates body. A body that is not well-formed XML, has no root element,
// or holds a "Changes" or matching "URL" child without content gives
// kUnprocessable, keeping what entries before the fault set.
Result Evaluate(const std::string& body, const Computer& computer);

} // namespace UpdateFeed
