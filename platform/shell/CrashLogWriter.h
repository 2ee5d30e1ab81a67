// The system's crash reporter: when the program dies of a fatal signal, a
// crash log of the dying thread is written in the layout the crash reports
// of the other platform have (header keys, "Crashed Thread", the thread's
// frames, "Binary Images:"), then the signal's default action runs.
#pragma once

#include <cstddef>
#include <string>

#include "platform/framework/FolderItem.h"

namespace CrashLogWriter {

// Where the logs go: "crash-reports" in the program's state folder. A log is
// named "<product name>_<UTC date and time>_<process id>.crash".
FolderItemRef Folder();

// Removes all but the count newest logs of the folder.
void KeepNewest(size_t count);
constexpr size_t kLogsKept = 10;

// Installs the handler of SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP
// and SIGSYS; call it once at start-up, on the main thread (which also gets
// a stack of its own for the handler, so that an overflowed stack is
// reported). The handler makes only async-signal-safe calls, besides
// glibc's backtrace, whose one-time set-up is done here. Each frame is named
// by the function the image file's symbols give, where they do. Logs beyond
// the ten newest are removed. False when the folder cannot be made; the
// handler is installed all the same.
bool Install(const std::string& productName, const std::string& version);

} // namespace CrashLogWriter
