#include "app/SharedWindow.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& releases() {
  static std::vector<std::function<void()>> r;
  return r;
}

} // namespace

void ReleaseSharedWindows() {
  for (auto& release : releases())
    release();
}

void AddSharedWindowRelease(std::function<void()> release) {
  releases().push_back(std::move(release));
}
