#include "metadata/CGImageProperties.h"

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
