// A small program that installs the fatal-signal handler and then crashes,
// for the crash detector's tests.
#include <sys/resource.h>

#include "platform/shell/CrashLogWriter.h"

namespace {

// Kept out of line, so that the crash has a frame of its own. Left out of
// UndefinedBehaviorSanitizer's checks: in the sanitized build its null check
// would end the program before the signal handler sees the crash.
__attribute__((noinline, no_sanitize("undefined"))) void crash(volatile int* where) {
  *where = 1;
}

} // namespace

int main() {
  // No core file beside the tests.
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  CrashLogWriter::Install("Plumora Duvida", "1.0 (1)");
  crash(nullptr);
  return 0;
}
