// The property dictionary of an image as the image reader gives it (top-level
// keys and groups such as "{TIFF}" and "{Exif}"), with the members the image
// classes read and write and typed views of its groups.
#pragma once

#include <memory>

#include "foundation_bridge/CFDictionary.h"
#include "metadata/CGIPEXIF.h"
#include "metadata/CGIPTiff.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

class CGImageProperties : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGImageProperties() = default;

  // The EXIF group's view; nil when there is none, unless create: then a new
  // empty group, stored in these properties.
  virtual CGIPEXIFPtr EXIF(bool create);

  // 0 when absent.
  int32_t Orientation() const;
  // The dictionary must be mutable.
  void Orientation(int32_t value);
  void HasAlpha(bool value);
  void LosslessQuality(float value);
  // The nested TIFF group itself (not a copy); absent: a new empty group
  // stored first when create is set, else nil.
  CGIPTiffPtr Tiff(bool create);
};
