// Shared pieces of the array and dictionary call-backs (internal).
#pragma once

#include <string>

#include "platform/corefoundation/CFBase.h"

const void* CFCollectionRetain(CFAllocatorRef allocator, const void* value);
void CFCollectionRelease(CFAllocatorRef allocator, const void* value);
// The value's description through the call-back, or its address without one.
std::string CFCollectionDescribe(const void* value, CFStringRef (*copyDescription)(const void*));
