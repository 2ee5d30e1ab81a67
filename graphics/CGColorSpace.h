// Wrapper of a system colour space: the device RGB and grey spaces, named
// spaces, and a readable name.
#pragma once

#include <memory>
#include <string>

#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CFType.h"
#include "platform/coregraphics/CGColorSpace.h"

class CGColorSpace;
using CGColorSpacePtr = std::shared_ptr<CGColorSpace>;

class CGColorSpace : public CFType {
public:
  using CFType::CFType;

  // Colour components, alpha not counted; 0 without a space.
  virtual int32_t NumberOfComponents() const;
  // "Apple RGB", "sRGB IEC61966-2.1", ... for the system's named spaces; any
  // other name as it is; "" for a space without a name.
  std::string Name() const;

  CGColorSpaceRef space() const { return static_cast<CGColorSpaceRef>(Handle()); }

  // New device spaces on every call (despite the names).
  static CGColorSpacePtr GenericRGB();
  static CGColorSpacePtr GenericGrey();
  // Nil for a nil reference.
  static CGColorSpacePtr Create(CGColorSpaceRef reference, bool retain);
  // Nil for a name the system does not know; a nil name raises NilObjectException.
  static CGColorSpacePtr CreateWithName(const CFStringPtr& name);
};
