// A plug-in whose one method fails in the way its argument asks.
#include <new>
#include <stdexcept>

#include "platform/framework/Exceptions.h"
#include "plugins/imageops/common/PluginCommon.h"

namespace {
PDObject fail(int32_t kind) {
  return Guarded([&]() -> PDObject {
    switch (kind) {
    case 0:
      throw OutOfBoundsException("index 7");
    case 1:
      throw std::runtime_error("disk on fire");
    case 2:
      throw std::bad_alloc();
    default:
      throw 42;
    }
  });
}
} // namespace

extern "C" __attribute__((visibility("default"))) void PluginEntry(void) {
  Services().registerMethod(reinterpret_cast<void*>(&fail), "Fail(kind as Integer) as Picture");
}
