// The property dictionary of an image as the image reader gives it, with a
// typed view of its EXIF group.
#pragma once

#include "foundation_bridge/CFDictionary.h"
#include "metadata/CGIPEXIF.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

class CGImageProperties : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGImageProperties() = default;

  // The EXIF group's view; nil when there is none, unless create: then a new
  // empty group, stored in these properties.
  virtual CGIPEXIFPtr EXIF(bool create);
};
