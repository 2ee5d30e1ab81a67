#include "foundation_bridge/CFString.h"

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

CFString::CFString(const std::string& text, TextEncoding encoding) {
  CFStringEncoding code = encoding == TextEncoding::None ? kCFStringEncodingMacRoman
                                                         : static_cast<CFStringEncoding>(encoding);
  Handle(PD_BIND("Carbon", CFStringCreateWithCString)(nullptr, text.c_str(), code));
}

int32_t CFString::Compare(const CFStringPtr& other) const {
  if (!other) throw NilObjectException();
  return PD_BIND("Carbon", CFStringCompare)(static_cast<CFStringRef>(Handle()),
                                            static_cast<CFStringRef>(other->Handle()), 0);
}

std::string CFString::StringValue() const {
  auto s = static_cast<CFStringRef>(Handle());
  if (!s) return "";
  CFIndex length = PD_BIND("Carbon", CFStringGetLength)(s);
  CFIndex max = PD_BIND("Carbon", CFStringGetMaximumSizeForEncoding)(length, kCFStringEncodingUTF8);
  if (max < 0) return "";
  // The string's own characters, zeros among them; nothing unless all of them convert.
  std::string out(static_cast<size_t>(max), '\0');
  CFIndex used = 0;
  auto bytes = reinterpret_cast<UInt8*>(out.data());
  if (PD_BIND("Carbon", CFStringGetBytes)(s, CFRangeMake(0, length), kCFStringEncodingUTF8, 0,
                                          false, bytes, max, &used) != length)
    return "";
  out.resize(static_cast<size_t>(used));
  return out;
}

int32_t CFString::CFStringGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFStringGetTypeID)());
}

std::string CFString::ConvertToString(CFTypeRef reference, bool retain) {
  if (!reference) return "";
  return CFString(reference, retain).StringValue();
}

CFStringPtr CFString::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFString>(reference, retain) : nullptr;
}
