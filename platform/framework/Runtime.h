// The framework's Runtime module: how much memory the program uses and how
// many of its reference-counted objects are alive.
#pragma once

#include <cstdint>
#include <functional>

namespace Runtime {

// Bytes of the process resident in memory (/proc/self/statm); 0 when unknown.
uint64_t MemoryUsed();
// Live objects of the reference-counted runtime (the Core Foundation values).
int64_t ObjectCount();

// Kept by the object runtime as it makes and frees objects.
void ObjectMade();
void ObjectFreed();

// Replace what the two report (tests); empty functions restore them.
void SetSourcesForTesting(std::function<uint64_t()> memoryUsed,
                          std::function<int64_t()> objectCount);

} // namespace Runtime
