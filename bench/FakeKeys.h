// Keys sent to the X server as if typed, from this process (XTEST), so that
// a benchmark knows to the millisecond when each one left. Kept apart: the
// X headers' macros clash with Qt's names.
#pragma once

namespace FakeKeys {

// Presses and releases the key of that X keysym name ("1", "BackSpace") and
// flushes; false when there is no display, no XTEST or no such key.
bool Type(const char* keysymName);

} // namespace FakeKeys
