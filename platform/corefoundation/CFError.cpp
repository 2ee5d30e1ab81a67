#include "platform/corefoundation/CFError.h"

#include "platform/corefoundation/CFString.h"

namespace {
const CFErrorObject* asError(CFErrorRef e) {
  return CFRuntimeCast<CFErrorObject>(e, kCFRuntimeErrorTypeID);
}
} // namespace

CFTypeID CFErrorGetTypeID() { return kCFRuntimeErrorTypeID; }

CFIndex CFErrorGetCode(CFErrorRef err) {
  const CFErrorObject* e = asError(err);
  return e ? e->code() : 0;
}

CFStringRef CFErrorCopyDescription(CFErrorRef err) {
  const CFErrorObject* e = asError(err);
  return e ? CFStringCreateWithUTF8String(e->description(), true) : nullptr;
}

CFStringRef CFErrorCopyDomain(CFErrorRef err) {
  const CFErrorObject* e = asError(err);
  return e ? CFStringCreateWithUTF8String(e->domain(), true) : nullptr;
}

void CFErrorSet(CFErrorRef* out, const std::string& domain, CFIndex code, const std::string& text) {
  if (out) *out = CFRuntimeCreate<CFErrorObject>(domain, code, text);
}
