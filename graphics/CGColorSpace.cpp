#include "graphics/CGColorSpace.h"

#include "platform/framework/Exceptions.h"

int32_t CGColorSpace::NumberOfComponents() const {
  return space() ? static_cast<int32_t>(CGColorSpaceGetNumberOfComponents(space())) : 0;
}

std::string CGColorSpace::Name() const {
  if (!space())
    return std::string();
  const std::string name = CFString::ConvertToString(CGColorSpaceCopyName(space()), false);
  static const struct {
    const char* system;
    const char* readable;
  } kNames[] = {
      {"kCGColorSpaceGenericGray", "Apple Gray"},
      {"kCGColorSpaceGenericRGB", "Apple RGB"},
      {"kCGColorSpaceGenericCMYK", "Apple CMYK"},
      {"kCGColorSpaceGenericRGBLinear", "Apple Linear RGB"},
      {"kCGColorSpaceAdobeRGB1998", "Adobe RGB"},
      {"kCGColorSpaceSRGB", "sRGB IEC61966-2.1"},
      {"kCGColorSpaceGenericGrayGamma2_2", "Apple Gray with Gamma 2.2"},
  };
  for (const auto& n : kNames)
    if (name == n.system)
      return n.readable;
  return name;
}

CGColorSpacePtr CGColorSpace::GenericRGB() {
  return Create(CGColorSpaceCreateDeviceRGB(), false);
}

CGColorSpacePtr CGColorSpace::GenericGrey() {
  return Create(CGColorSpaceCreateDeviceGray(), false);
}

CGColorSpacePtr CGColorSpace::Create(CGColorSpaceRef reference, bool retain) {
  if (!reference)
    return nullptr;
  return std::make_shared<CGColorSpace>(reference, retain);
}

CGColorSpacePtr CGColorSpace::CreateWithName(const CFStringPtr& name) {
  if (!name)
    throw NilObjectException();
  return Create(CGColorSpaceCreateWithName(static_cast<CFStringRef>(name->Handle())), false);
}
