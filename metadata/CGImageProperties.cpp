#include "metadata/CGImageProperties.h"

#include "foundation_bridge/CFBoolean.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNamedConstants.h"

CGIPEXIFPtr CGImageProperties::EXIF(bool create) {
  const auto key =
      std::make_shared<CFString>(CFNamedConstantString("kCGImagePropertyExifDictionary"), true);
  CFTypeRef group = GetValue(key);
  if (group && CFGetTypeID(group) == ::CFDictionaryGetTypeID())
    return std::make_shared<CGIPEXIF>(group, true);
  if (group)
    return nullptr; // not a group: nothing to read, and nothing is replaced
  if (!create)
    return nullptr;
  auto made = std::make_shared<CGIPEXIF>();
  SetValue(key, made->Handle());
  return made;
}

int32_t CGImageProperties::Orientation() const {
  CFTypeRef v = GetValue(CoreFoundation::k("kCGImagePropertyOrientation"));
  return v ? CFNumber::ConvertToInteger(v, true) : 0;
}

void CGImageProperties::Orientation(int32_t value) {
  CFNumber number{Variant(value)};
  SetValue(CoreFoundation::k("kCGImagePropertyOrientation"), number.Handle());
}

void CGImageProperties::HasAlpha(bool value) {
  CFBoolean flag(value);
  SetValue(CoreFoundation::k("kCGImagePropertyHasAlpha"), flag.Handle());
}

void CGImageProperties::LosslessQuality(float value) {
  CFNumber number{Variant(value)};
  SetValue(CoreFoundation::k("kCGImageDestinationLossyCompressionQuality"), number.Handle());
}

CGIPTiffPtr CGImageProperties::Tiff(bool create) {
  CFStringPtr key = CoreFoundation::k("kCGImagePropertyTIFFDictionary");
  if (CFTypeRef group = GetValue(key))
    return std::make_shared<CGIPTiff>(group, true);
  if (!create)
    return nullptr;
  auto group = std::make_shared<CGIPTiff>();
  SetValue(key, group->Handle());
  return group;
}
