// The EXIF group of an image's properties: its capture date.
#pragma once

#include <optional>

#include "foundation_bridge/CFDictionary.h"
#include "platform/framework/Date.h"

class CGIPEXIF;
using CGIPEXIFPtr = std::shared_ptr<CGIPEXIF>;

class CGIPEXIF : public CFDictionary {
public:
  using CFDictionary::CFDictionary;
  CGIPEXIF() = default;

  // The original date and time "YYYY:MM:DD hh:mm:ss" read by position (the
  // separators are not checked); nothing when the key is missing.
  std::optional<Date> OriginalDate() const;
};
