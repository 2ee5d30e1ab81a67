#include "errorreport/StreamlinedErrorReporter.h"

#include <mutex>

namespace {

std::mutex lock;
std::string& current() {
  static std::string text;
  return text;
}

} // namespace

void StreamlinedErrorReporter::CheckPoint(const std::string& text) {
  std::lock_guard<std::mutex> g(lock);
  current() = text;
}

std::string StreamlinedErrorReporter::CheckPoint() {
  std::lock_guard<std::mutex> g(lock);
  return current();
}
