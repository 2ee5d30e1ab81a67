#include "platform/corefoundation/CFCollectionSupport.h"

#include <cstdio>

#include "platform/corefoundation/CFString.h"

const void* CFCollectionRetain(CFAllocatorRef, const void* value) { return CFRetain(value); }

void CFCollectionRelease(CFAllocatorRef, const void* value) { CFRelease(value); }

std::string CFCollectionDescribe(const void* value, CFStringRef (*copyDescription)(const void*)) {
  if (copyDescription && value) {
    CFStringRef d = copyDescription(value);
    std::string text = CFStringGetUTF8String(d);
    if (d) CFRelease(d);
    return text;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", value);
  return buf;
}
