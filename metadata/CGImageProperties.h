// One image property dictionary (top-level keys and groups such as
// "{TIFF}"), with the members the image classes read and write.
#pragma once

#include <memory>

#include "foundation_bridge/CFDictionary.h"
#include "metadata/CGIPTiff.h"

class CGImageProperties;
using CGImagePropertiesPtr = std::shared_ptr<CGImageProperties>;

class CGImageProperties : public CFDictionary {
public:
  using CFDictionary::CFDictionary;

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
