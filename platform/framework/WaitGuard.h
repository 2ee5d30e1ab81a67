// The guard of the builds the tests run (PD_GUARD_GUI_WAITS=1 in the
// environment): a wait on the GUI thread that is not one of the calls that
// may wait, or a paint delivered to a widget that is painting already, ends
// the program at once with what it was doing named, so that the test that
// took that road fails there. Off, it costs a few stores per event.
//
// The calls that may wait, the one list the guard holds every wait to:
// - a modal dialog's or a pop-up menu's own loop, which waits for the user;
// - a drag's loop (NestedLoop "a drag");
// - the editor's open, whose wait for its picture runs a loop of its own
//   inside its cancellable road while its panel is up (NestedLoop "the
//   editor's open"; WaitBegins with mayWaitHere);
// - any wait on a worker thread: PictureRequests' lanes, the thumbnail pass,
//   the renders of print and export.
// Every other wait on the GUI thread fails: a picture waited for in a
// window's paint, key, click or timer (a window asks for it instead), and a
// loop nested in the program's that waits for anything.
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
// each event it delivers (only paints count), and the guard names the
// innermost event under way when a loop fails it. A paint delivered to a
// widget whose own paint is under way fails the guard.
class PaintScope {
public:
  PaintScope(QObject* receiver, const QEvent* event);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

private:
  QObject* painting_ = nullptr;
  const QObject* outerReceiver_ = nullptr;
  int outerType_ = 0;
};

// Marks the loop run in its scope, on the GUI thread, as one of the calls
// that may wait (what names it: "a drag", "the editor's open").
class NestedLoop {
public:
  explicit NestedLoop(const char* what);
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;

private:
  const char* outer_;
};

// Has the guard look at every loop of the calling thread (the GUI thread) as
// it is about to wait for events; set once the application exists.
void WatchNestedLoops();
// The look itself: a loop nested in the thread's own that waits while no
// modal dialog, pop-up menu or NestedLoop is up fails the guard.
void LoopWaits();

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
