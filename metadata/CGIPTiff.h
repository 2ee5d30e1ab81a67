// The TIFF group of an image property dictionary.
#pragma once

#include <memory>

#include "foundation_bridge/CFDictionary.h"

class CGIPTiff;
using CGIPTiffPtr = std::shared_ptr<CGIPTiff>;

class CGIPTiff : public CFDictionary {
public:
  using CFDictionary::CFDictionary;

  // The group must be mutable.
  void Orientation(int32_t value);
};
