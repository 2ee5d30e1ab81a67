// Property lists: the one reader and writer of the XML property-list format
// for every part of the program (preferences, page setup, bundle information,
// photo libraries). The reader checks everything it reads: well-formed
// elements, known tags, numbers, dates and base64 that parse exactly, UTF-8
// text, nesting no deeper than kCFPropertyListMaxDepth; anything else gives
// null and an error naming the line. Strings keep every character, U+0000
// and unpaired surrogates included (written as character references).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFRuntime.h"

typedef CFIndex CFPropertyListFormat;
enum : CFPropertyListFormat {
  kCFPropertyListOpenStepFormat = 1,
  kCFPropertyListXMLFormat_v1_0 = 100,
  kCFPropertyListBinaryFormat_v1_0 = 200,
};

typedef CFOptionFlags CFPropertyListMutabilityOptions;
enum : CFPropertyListMutabilityOptions {
  kCFPropertyListImmutable = 0,
  kCFPropertyListMutableContainers = 1,
  kCFPropertyListMutableContainersAndLeaves = 2,
};

inline constexpr int kCFPropertyListMaxDepth = 512;

// A new value owned by the caller, or null with *error set (when error is
// not null; the caller releases it). Integers that fit 32 bits read as
// SInt32 numbers, others as SInt64; reals as Float64.
CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef allocator, CFDataRef data,
                                               CFOptionFlags options, CFPropertyListFormat* format,
                                               CFErrorRef* error);
// What a reader reports while it reads, for readers that follow a large
// document as it goes. Containers are reported when finished, children
// before their parents, with the offset just past their end tag and the
// keys that lead to them from the root ("" for an element of an array).
// A Finished answer of false stops the read, which then fails.
struct CFPropertyListReadReports {
  // "<?xml": the version and encoding attributes, "" when absent.
  std::function<void(const std::string& version, const std::string& encoding)> Declaration;
  // "<!DOCTYPE": the root name and the text after "PUBLIC" up to the tag's end.
  std::function<void(const std::string& name, const std::string& afterPublic)> DocumentType;
  std::function<bool(CFTypeRef container, size_t endOffset, const std::vector<std::string>& keys)>
      Finished;
};
// CFPropertyListCreateWithData with reports, over bytes the caller holds (no
// copy of them is made); the same result and errors.
CFPropertyListRef CFPropertyListCreateWithBytesReporting(const UInt8* bytes, CFIndex length,
                                                         CFOptionFlags options,
                                                         const CFPropertyListReadReports& reports,
                                                         CFErrorRef* error);

// The XML form; null with *error for a value that is no property list (a
// type other than string, number, boolean, date, data, array and dictionary
// with string keys, or nesting too deep) or another format.
CFDataRef CFPropertyListCreateData(CFAllocatorRef allocator, CFPropertyListRef propertyList,
                                   CFPropertyListFormat format, CFOptionFlags options,
                                   CFErrorRef* error);
// New containers all the way down, mutable as the option says; leaves are
// shared (data is copied, mutable with kCFPropertyListMutableContainersAndLeaves).
// A value nested too deeply is left out; any other value is shared as it is.
CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef allocator,
                                               CFPropertyListRef propertyList,
                                               CFOptionFlags mutabilityOption);
Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format);

// Files of property lists, for the platform folders and the program's own
// readers. Reading refuses files larger than maxBytes; writing is atomic (a
// temporary file renamed over the old one). Errors are readable texts.
CFPropertyListRef CFPropertyListCreateFromFile(const std::string& path, CFOptionFlags options,
                                               std::string* error,
                                               size_t maxBytes = 256u * 1024 * 1024);
bool CFPropertyListWriteToFile(CFPropertyListRef propertyList, const std::string& path,
                               std::string* error);
