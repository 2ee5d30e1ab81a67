// The JFIF group of an image's properties; its rows are the base's plain texts.
#pragma once

#include "foundation_bridge/CFDictionary.h"

class CGIPJFIF;
using CGIPJFIFPtr = std::shared_ptr<CGIPJFIF>;

class CGIPJFIF : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPJFIF() = default;
};
