// Errors handed back through CFErrorRef out-parameters: a domain, a code and
// a readable description.
#pragma once

#include <string>

#include "platform/corefoundation/CFRuntime.h"

class CFErrorObject final : public CFRuntimeObject {
public:
  CFErrorObject(std::string domain, CFIndex code, std::string text)
      : CFRuntimeObject(kCFRuntimeErrorTypeID), domain_(std::move(domain)), code_(code),
        text_(std::move(text)) {}
  const std::string& domain() const { return domain_; }
  CFIndex code() const { return code_; }
  std::string description() const override { return text_; }

private:
  std::string domain_;
  CFIndex code_;
  std::string text_;
};
typedef const CFErrorObject* CFErrorRef;

// Property-list errors use the system's codes in this domain.
inline constexpr const char* kCFErrorDomainCocoa = "NSCocoaErrorDomain";
enum : CFIndex {
  kCFPropertyListReadCorruptError = 3840,
  kCFPropertyListWriteStreamError = 3851,
};

CFTypeID CFErrorGetTypeID();
CFIndex CFErrorGetCode(CFErrorRef err);
// New string owned by the caller.
CFStringRef CFErrorCopyDescription(CFErrorRef err);
CFStringRef CFErrorCopyDomain(CFErrorRef err);

// Stores a new error in *out when out is not null (the caller releases it).
void CFErrorSet(CFErrorRef* out, const std::string& domain, CFIndex code, const std::string& text);
