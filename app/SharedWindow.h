// The one shared instance of a parentless window class, reached through its
// accessor: made (and opened, hidden) on first use and again after the last
// one has closed. ReleaseSharedWindows (Window.h) drops every instance.
// GUI thread only.
#pragma once

#include <memory>

#include "platform/framework/Window.h"

template <typename W> class SharedWindow {
public:
  static W& Instance() {
    std::shared_ptr<W>& w = slot();
    if (!w || w->IsClosed()) {
      static const bool registered = (AddSharedWindowRelease([] { slot().reset(); }), true);
      (void)registered;
      // The instance it replaces is closed; its own events are over.
      w = std::make_shared<W>();
      w->OpenNow();
    }
    return *w;
  }
  // Whether an instance exists that has not closed.
  static bool Exists() {
    const std::shared_ptr<W>& w = slot();
    return w && !w->IsClosed();
  }

private:
  static std::shared_ptr<W>& slot() {
    static std::shared_ptr<W> w;
    return w;
  }
};
