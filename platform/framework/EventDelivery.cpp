#include "platform/framework/EventDelivery.h"

#include <utility>
#include <vector>

namespace {

thread_local int depth = 0;
thread_local std::vector<std::function<void()>> afterOutermost;

} // namespace

namespace EventDelivery {

Scope::Scope() {
  ++depth;
}

Scope::~Scope() {
  if (--depth > 0 || afterOutermost.empty())
    return;
  // A task may deliver events itself, or ask for the next end.
  std::vector<std::function<void()>> due;
  due.swap(afterOutermost);
  for (const std::function<void()>& task : due)
    task();
}

int Depth() {
  return depth;
}

void AfterOutermost(std::function<void()> task) {
  if (!task)
    return;
  if (depth == 0)
    task();
  else
    afterOutermost.push_back(std::move(task));
}

} // namespace EventDelivery
