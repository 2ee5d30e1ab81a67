#include "platform/shell/BusThread.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace BusThread {

bool Running() {
  // The class name of Qt's connection manager, cut to the 15 characters a
  // thread name holds.
  static const char kName[] = "QDBusConnection";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == kName)
      return true;
  }
  return false;
}

void AwaitEndAtExit() {
  std::atexit([] {
    for (int waited = 0; waited < 2000 && Running(); ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
}

} // namespace BusThread
