#include "bench/FakeKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

Display* display() {
  static Display* const d = XOpenDisplay(nullptr);
  return d;
}

} // namespace

bool FakeKeys::Type(const char* keysymName) {
  Display* d = display();
  int event = 0, error = 0, major = 0, minor = 0;
  if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor))
    return false;
  const KeySym sym = XStringToKeysym(keysymName);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (!code)
    return false;
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
  return true;
}
