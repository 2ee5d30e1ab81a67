// Any bytes as a property list: refused with an error or read whole; what is
// read writes back out and reads again to an equal value.
#include <cstddef>
#include <cstdint>

#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFPropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  CFDataRef bytes = CFDataCreate(nullptr, data, static_cast<CFIndex>(size));
  CFErrorRef error = nullptr;
  CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, bytes, 0, nullptr, &error);
  CFRelease(bytes);
  if (!plist) {
    if (!error) __builtin_trap();
    CFRelease(error);
    return 0;
  }
  if (error) __builtin_trap();
  CFDataRef xml = CFPropertyListCreateData(nullptr, plist, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
  if (!xml) __builtin_trap();
  CFPropertyListRef again = CFPropertyListCreateWithData(nullptr, xml, 0, nullptr, nullptr);
  if (!again || !CFEqual(plist, again)) __builtin_trap();
  CFRelease(again);
  CFRelease(xml);
  CFRelease(plist);
  return 0;
}
