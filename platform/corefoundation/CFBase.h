// Core Foundation's basic types and the calls that work on every value:
// retain, release, counts, type ids, equality, hashes and descriptions.
// References are opaque pointers to objects of the runtime (CFRuntime.h).
#pragma once

#include <cstdint>

typedef unsigned char Boolean;
typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef char16_t UniChar;
typedef int32_t OSStatus;
typedef uint32_t OSType;

// Indexes, counts and ranges are 32 bits wide, as on the 32-bit system.
typedef int32_t CFIndex;
typedef uint32_t CFTypeID;
typedef uint32_t CFHashCode;
typedef uint32_t CFOptionFlags;
typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;

enum : CFIndex { kCFNotFound = -1 };

typedef CFIndex CFComparisonResult;
enum : CFIndex { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 };

struct CFRange {
  CFIndex location;
  CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

typedef const void* CFTypeRef;
typedef const void* CFAllocatorRef;
// Allocators are accepted and ignored; every value comes from the one heap.
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

class CFRuntimeObject;
class CFStringObject;
class CFNumberObject;
class CFBooleanObject;
class CFNullObject;
class CFDataObject;
class CFArrayObject;
class CFDictionaryObject;
class CFDateObject;
class CFTimeZoneObject;
class CFURLObject;
class CFBundleObject;
class MDItemObject;

typedef const CFStringObject* CFStringRef;
typedef CFStringObject* CFMutableStringRef;
typedef const CFNumberObject* CFNumberRef;
typedef const CFBooleanObject* CFBooleanRef;
typedef const CFNullObject* CFNullRef;
typedef const CFDataObject* CFDataRef;
typedef CFDataObject* CFMutableDataRef;
typedef const CFArrayObject* CFArrayRef;
typedef CFArrayObject* CFMutableArrayRef;
typedef const CFDictionaryObject* CFDictionaryRef;
typedef CFDictionaryObject* CFMutableDictionaryRef;
typedef const CFDateObject* CFDateRef;
typedef const CFTimeZoneObject* CFTimeZoneRef;
typedef const CFURLObject* CFURLRef;
typedef CFBundleObject* CFBundleRef;
typedef const MDItemObject* MDItemRef;
typedef CFTypeRef CFPropertyListRef;

// Adds one count; gives cf back. Counts of immortal constants do not change.
CFTypeRef CFRetain(CFTypeRef cf);
// Gives up one count; the value is freed when the last one goes.
void CFRelease(CFTypeRef cf);
CFIndex CFGetRetainCount(CFTypeRef cf);
// 0 for a null reference.
CFTypeID CFGetTypeID(CFTypeRef cf);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef cf);
// New strings owned by the caller; null for a null reference or an unknown id.
CFStringRef CFCopyDescription(CFTypeRef cf);
CFStringRef CFCopyTypeIDDescription(CFTypeID typeID);

// The null value of property lists and collections.
extern const CFNullRef kCFNull;
CFTypeID CFNullGetTypeID();
