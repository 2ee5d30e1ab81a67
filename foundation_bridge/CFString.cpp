#include "foundation_bridge/CFString.h"

#include <algorithm>
#include <vector>

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

namespace {

// Bytes of the first `units` UTF-16 units of well-formed UTF-8.
size_t bytesOfUnits(const char* p, size_t size, CFIndex units) {
  size_t i = 0;
  for (CFIndex u = 0; u < units && i < size;) {
    auto b = static_cast<unsigned char>(p[i]);
    size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    u += len == 4 ? 2 : 1;
    i += len;
  }
  return std::min(i, size);
}

} // namespace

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
  std::vector<char> buffer(static_cast<size_t>(max) + 1, '\0');
  if (!PD_BIND("Carbon", CFStringGetCString)(s, buffer.data(), max + 1, kCFStringEncodingUTF8))
    return "";
  // The string's own characters, zeros among them, and nothing of the buffer after them.
  return std::string(buffer.data(), bytesOfUnits(buffer.data(), static_cast<size_t>(max), length));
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
