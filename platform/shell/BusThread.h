// Qt's D-Bus thread as a process ends. Qt serves every D-Bus connection of the
// process from one thread of its own and stops it in a static destructor at
// exit; the wait there returns before the thread has let go of its thread data,
// which it does only as it ends. A leak check that runs in between (the
// sanitized build's, at exit) finds that data held by no one.
#pragma once

namespace BusThread {

// Whether a thread of this process bears the name Qt gives its D-Bus thread.
bool Running();

// Called first in main, before anything can start that thread: exit handlers
// run in the reverse order of their registration, so the one this registers
// runs after Qt's destructor has stopped the thread, and waits until the
// thread is gone (two seconds at most). Without that thread it returns at once.
void AwaitEndAtExit();

} // namespace BusThread
