/*
 * Reports resident memory and the live-object count, each from a replacement source when one is
 * set. Otherwise memory comes from /proc and the count from an atomic counter. The mutex guards
 * only the sources.
 */
#include "platform/framework/Runtime.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {

std::atomic<int64_t> gLive{0};
std::mutex gMutex;
std::function<uint64_t()> gMemory;
std::function<int64_t()> gObjects;

} // namespace

uint64_t Runtime::MemoryUsed() {
  {
    // The source runs under the lock, so it must not call back into these functions: the mutex is
    // not recursive.
    std::lock_guard lock(gMutex);
    if (gMemory)
      return gMemory();
  }
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f)
    return 0;
  unsigned long long size = 0, resident = 0;
  const int read = std::fscanf(f, "%llu %llu", &size, &resident);
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  // The file counts pages: 500 resident pages of 4096 bytes give 2048000.
  return read == 2 && page > 0 ? resident * static_cast<uint64_t>(page) : 0;
}

int64_t Runtime::ObjectCount() {
  {
    std::lock_guard lock(gMutex);
    if (gObjects)
      return gObjects();
  }
  return gLive.load(std::memory_order_relaxed);
}

void Runtime::ObjectMade() {
  gLive.fetch_add(1, std::memory_order_relaxed);
}

void Runtime::ObjectFreed() {
  gLive.fetch_sub(1, std::memory_order_relaxed);
}

void Runtime::SetSourcesForTesting(std::function<uint64_t()> memoryUsed,
                                   std::function<int64_t()> objectCount) {
  std::lock_guard lock(gMutex);
  gMemory = std::move(memoryUsed);
  gObjects = std::move(objectCount);
}
