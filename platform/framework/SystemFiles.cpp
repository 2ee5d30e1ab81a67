/*
 * Reads system files below a root that tests can move. OSReleaseValue reads through Read, and Read
 * finds its file through Path, so one change of gRoot redirects them all; gMutex guards it.
 */
#include "platform/framework/SystemFiles.h"

#include <fstream>
#include <mutex>

#include "platform/framework/Text.h"

namespace {

std::mutex gMutex;
std::string gRoot;

} // namespace

std::filesystem::path SystemFiles::Path(const std::string& absolute) {
  std::lock_guard lock(gMutex);
  if (gRoot.empty())
    return absolute;
  // The leading "/" must go, since joining an absolute path would discard the root: "/fix" and
  // "/proc/cpuinfo" give "/fix/proc/cpuinfo".
  return std::filesystem::path(gRoot) / std::filesystem::path(absolute).relative_path();
}

std::string SystemFiles::Read(const std::string& absolute, size_t maxBytes) {
  // Files under /proc and /sys report no true size: read until the end.
  std::ifstream in(Path(absolute), std::ios::binary);
  if (!in)
    return "";
  std::string out;
  char buffer[4096];
  // The last, short read sets the stream's fail state yet delivers bytes, so gcount decides and
  // not the stream. Whole blocks may pass maxBytes; the surplus is cut below.
  while (out.size() < maxBytes && in.read(buffer, sizeof buffer).gcount() > 0)
    out.append(buffer, static_cast<size_t>(in.gcount()));
  if (out.size() > maxBytes)
    out.resize(maxBytes);
  return out;
}

std::string SystemFiles::OSReleaseValue(const std::string& key) {
  std::string text = Read("/etc/os-release", 64 * 1024);
  if (text.empty())
    text = Read("/usr/lib/os-release", 64 * 1024);
  for (const std::string& line : SplitB(text, "\n")) {
    // The "=" belongs to the comparison, so that NAME does not find a line such as NAME_X=. The
    // first matching line wins.
    if (line.compare(0, key.size() + 1, key + "=") != 0)
      continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      const char quote = value.front();
      std::string plain;
      for (size_t i = 1; i + 1 < value.size(); ++i) {
        // Backslashes count only within double quotes. The bound keeps one from taking the closing
        // quote as its character.
        if (quote == '"' && value[i] == '\\' && i + 2 < value.size())
          ++i;
        plain += value[i];
      }
      value = plain;
    }
    return value;
  }
  return "";
}

void SystemFiles::SetRootForTesting(const std::string& root) {
  std::lock_guard lock(gMutex);
  gRoot = root;
}
