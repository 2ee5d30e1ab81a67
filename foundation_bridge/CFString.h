// Wrapper of a system string. Framework texts are UTF-8; a text read as raw
// bytes from outside carries no encoding and is taken as MacRoman.
#pragma once

#include "foundation_bridge/CFType.h"
#include "platform/corefoundation/CFString.h"

class CFString;
using CFStringPtr = std::shared_ptr<CFString>;

// The encoding a framework text carries.
enum class TextEncoding : CFStringEncoding {
  None = kCFStringEncodingInvalidId,
  MacRoman = kCFStringEncodingMacRoman,
  ASCII = kCFStringEncodingASCII,
  ISOLatin1 = kCFStringEncodingISOLatin1,
  UTF8 = kCFStringEncodingUTF8,
};

class CFString : public CFType {
public:
  using CFType::CFType;
  // A new system string of the text up to its first zero byte; Handle stays
  // zero when the bytes are not valid in the encoding.
  explicit CFString(const std::string& text, TextEncoding encoding = TextEncoding::UTF8);

  // -1, 0 or 1, case-sensitive; a nil other raises NilObjectException.
  virtual int32_t Compare(const CFStringPtr& other) const;
  // The string as UTF-8, every character (U+0000 included); "" for a zero
  // Handle or a failed conversion.
  std::string StringValue() const;

  static int32_t CFStringGetTypeID();
  static std::string ConvertToString(CFTypeRef reference, bool retain);
  static CFStringPtr Create(CFTypeRef reference, bool retain);
};
