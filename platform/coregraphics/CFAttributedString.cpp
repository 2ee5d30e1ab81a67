#include "platform/coregraphics/CFAttributedString.h"

CFAttributedStringObject::CFAttributedStringObject(CFStringRef string, CFDictionaryRef attributes)
    : CFRuntimeObject(kCFRuntimeCFAttributedStringTypeID),
      string_(CFStringCreateCopy(nullptr, string)),
      attributes_(attributes ? CFDictionaryCreateCopy(nullptr, attributes)
                             : CFDictionaryCreate(nullptr, nullptr, nullptr, 0,
                                                  &kCFTypeDictionaryKeyCallBacks,
                                                  &kCFTypeDictionaryValueCallBacks)) {}

CFAttributedStringObject::~CFAttributedStringObject() {
  CFRelease(string_);
  CFRelease(attributes_);
}

std::string CFAttributedStringObject::description() const {
  return "<CFAttributedString " + CFStringGetUTF8String(string_) + ">";
}

CFTypeID CFAttributedStringGetTypeID() {
  return kCFRuntimeCFAttributedStringTypeID;
}

CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef, CFStringRef str,
                                               CFDictionaryRef attributes) {
  if (!str)
    return nullptr;
  return CFRuntimeCreate<CFAttributedStringObject>(str, attributes);
}

CFStringRef CFAttributedStringGetString(CFAttributedStringRef aStr) {
  return aStr ? aStr->string() : nullptr;
}

CFIndex CFAttributedStringGetLength(CFAttributedStringRef aStr) {
  return aStr ? CFStringGetLength(aStr->string()) : 0;
}

CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef aStr, CFIndex,
                                                CFRange* effectiveRange) {
  if (effectiveRange)
    *effectiveRange = CFRangeMake(0, CFAttributedStringGetLength(aStr));
  return aStr ? aStr->attributes() : nullptr;
}
