// Immutable strings of UTF-16 code units. Made from bytes in MacRoman,
// ASCII, ISO Latin 1, UTF-8 or UTF-16; bytes not valid in the encoding make
// no string. Lengths and indexes count UTF-16 units; U+0000 is a character
// like any other.
#pragma once

#include <string>
#include <string_view>

#include "platform/corefoundation/CFRuntime.h"

typedef UInt32 CFStringEncoding;
enum : CFStringEncoding {
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingISOLatin1 = 0x0201,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingUnicode = 0x0100,
  kCFStringEncodingUTF8 = 0x08000100,
  kCFStringEncodingUTF16 = 0x0100,
  kCFStringEncodingUTF16BE = 0x10000100,
  kCFStringEncodingUTF16LE = 0x14000100,
  kCFStringEncodingInvalidId = 0xffffffffU,
};

typedef CFOptionFlags CFStringCompareFlags;
enum : CFStringCompareFlags {
  kCFCompareCaseInsensitive = 1,
};

class CFStringObject final : public CFRuntimeObject {
public:
  explicit CFStringObject(std::u16string chars)
      : CFRuntimeObject(kCFRuntimeStringTypeID), chars_(std::move(chars)) {}
  const std::u16string& chars() const { return chars_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

private:
  std::u16string chars_;
};

CFTypeID CFStringGetTypeID();

// The bytes up to the first zero byte, in the encoding; null when they are
// not valid in it or the encoding is not supported.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding);
// numBytes bytes, zeros included. UTF-16 without BE/LE honours a byte-order
// mark (and drops it); without one it is little endian.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars,
                                         CFIndex numChars);
CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef str);
// Null when the range does not lie inside the string.
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef alloc, CFStringRef str, CFRange range);

CFIndex CFStringGetLength(CFStringRef str);
// 0 outside the string.
UniChar CFStringGetCharacterAtIndex(CFStringRef str, CFIndex idx);
// Copies nothing when the range does not lie inside the string.
void CFStringGetCharacters(CFStringRef str, CFRange range, UniChar* buffer);

// The most bytes length UTF-16 units can take in the encoding (without the
// terminating zero); kCFNotFound when that does not fit a CFIndex.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// The whole string and a terminating zero into buffer; false, and the buffer
// unchanged, when a character has no form in the encoding or it does not fit.
Boolean CFStringGetCString(CFStringRef str, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);
// Converts the characters of range; an unconvertible character becomes
// lossByte, or stops the conversion when lossByte is 0. With a null buffer
// only counts. Gives the number of characters converted and the bytes used.
CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen,
                         CFIndex* usedBufLen);

// By UTF-16 unit; kCFCompareCaseInsensitive compares without regard to case.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options);

// An immortal string for a UTF-8 literal, the same reference for the same
// text on every call (as the system's constant strings).
CFStringRef CFStringMakeConstantString(const char* utf8);
#define CFSTR(literal) CFStringMakeConstantString("" literal "")

// UTF-8 helpers of the platform folders. Create: null for invalid UTF-8
// unless replaceInvalid turns bad bytes into U+FFFD. Get: the string as UTF-8
// ("" for null); an unpaired surrogate becomes U+FFFD.
CFStringRef CFStringCreateWithUTF8String(std::string_view utf8, bool replaceInvalid = false);
std::string CFStringGetUTF8String(CFStringRef str);
// The string's units, valid while the string lives ("" for null).
std::u16string_view CFStringGetUTF16View(CFStringRef str);
// Strict conversions between UTF-8 and UTF-16 units; false on bad input (an
// unpaired surrogate has no UTF-8 form).
bool CFStringUTF8ToUTF16(std::string_view utf8, std::u16string& out);
bool CFStringUTF16ToUTF8(std::u16string_view units, std::string& out);
// Appends a code point (a surrogate pair above U+FFFF; a surrogate code point as itself).
void CFStringAppendCodePoint(std::u16string& out, uint32_t codePoint);
