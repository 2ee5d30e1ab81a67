#include "graphics/AdvancedGraphicsModule.h"

#include <atomic>

#include "platform/corefoundation/SystemLibraries.h"

namespace AdvancedGraphicsModule {

namespace {
std::atomic<CGColorSpaceRef> gGenericRGB{nullptr};
}

AdvancedGraphicsRef AdvancedGraphics(Graphics& g) {
  return std::make_shared<::AdvancedGraphics>(&g, true);
}

CGColorSpaceRef ColorSpaceGenericRGB() {
  static const CGColorSpaceRef space = [] {
    CFStringRef name =
        CFStringCreateWithCString(nullptr, "kCGColorSpaceGenericRGB", kCFStringEncodingMacRoman);
    CGColorSpaceRef made = PD_BIND("Carbon", CGColorSpaceCreateWithName)(name);
    CFRelease(name);
    CGColorSpaceRef kept = PD_BIND("Carbon", CGColorSpaceRetain)(made);
    gGenericRGB.store(kept);
    return kept;
  }();
  return space;
}

CGColorSpaceRef ColorSpaceRefDEVICERGB() {
  return gGenericRGB.load();
}

} // namespace AdvancedGraphicsModule
