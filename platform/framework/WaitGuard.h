// The guard of the builds the tests run (PD_GUARD_GUI_WAITS=1 in the
// environment): a wait for a picture on the GUI thread where no window may
// wait, or a paint delivered to a widget that is painting already, ends the
// program at once with what it was doing named, so that the test that took
// that road fails there. Off, it costs a counter per paint.
#pragma once

#include <string>

class QEvent;
class QObject;

namespace WaitGuard {

// Whether the guard is on: as the environment said at first use, unless a
// test set it.
bool On();
void SetOnForTesting(bool on);

// Counts one paint for its scope; the application's notify holds one around
// each event it delivers (only paints count). A paint delivered to a widget
// whose own paint is under way fails the guard.
class PaintScope {
public:
  PaintScope(QObject* receiver, const QEvent* event);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

private:
  QObject* painting_ = nullptr;
};

// How many paints are under way on the calling thread.
int PaintDepth();

// Fails the guard (when on) for a wait that begins now on the GUI thread
// inside a paint, or anywhere when it may not wait here: road names the kind
// of read, what the file.
void WaitBegins(const std::string& road, const std::string& what, bool mayWaitHere);

// Ends the program with the message on standard error (the guard's failure);
// for tests, a function that throws instead may take its place.
[[noreturn]] void Fail(const std::string& message);
void SetFailureForTesting(void (*fail)(const std::string& message));

} // namespace WaitGuard
