// Attributed strings as Core Text lays them out here: one run of text with
// one dictionary of attributes over all of it.
#pragma once

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFRuntime.h"
#include "platform/corefoundation/CFString.h"

class CFAttributedStringObject final : public CFRuntimeObject {
public:
  CFAttributedStringObject(CFStringRef string, CFDictionaryRef attributes);
  ~CFAttributedStringObject() override;
  std::string description() const override;
  CFStringRef string() const { return string_; }
  CFDictionaryRef attributes() const { return attributes_; }

private:
  CFStringRef string_;
  CFDictionaryRef attributes_;
};

typedef const CFAttributedStringObject* CFAttributedStringRef;

CFTypeID CFAttributedStringGetTypeID();
// Copies of both; attributes may be null (none). Null for a null string.
CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef alloc, CFStringRef str,
                                               CFDictionaryRef attributes);
// Borrowed.
CFStringRef CFAttributedStringGetString(CFAttributedStringRef aStr);
CFIndex CFAttributedStringGetLength(CFAttributedStringRef aStr);
// Borrowed; the one run covers the whole string.
CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef aStr, CFIndex loc,
                                                CFRange* effectiveRange);
