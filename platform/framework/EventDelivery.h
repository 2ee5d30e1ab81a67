// How deep a thread is in delivering events, as the application's notify
// counts them: 1 while the main event loop delivers one, more while a
// handler has others delivered before it returns (a dialog's or a menu's own
// loop, a panel that keeps the windows painted, an event sent from a
// handler). A delivery at depth 1 is the main loop's own turn: no command is
// under way around it.
#pragma once

#include <functional>

namespace EventDelivery {

// Counts one delivery for its scope; the application's notify holds one
// around each event it delivers.
class Scope {
public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// The calling thread's depth: 0 outside any delivery (before the event loop
// runs, or where no notify counts).
int Depth();

// Runs task on the calling thread once the outermost delivery under way on it
// has ended; at once when none is.
void AfterOutermost(std::function<void()> task);

} // namespace EventDelivery
