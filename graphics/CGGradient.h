// Wrapper of a system gradient made from colours in a colour space.
#pragma once

#include <memory>

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFType.h"
#include "graphics/CGColorSpace.h"
#include "platform/coregraphics/CGGradient.h"

class CGGradient;
using CGGradientPtr = std::shared_ptr<CGGradient>;

class CGGradient : public CFType {
public:
  using CFType::CFType;

  CGGradientRef gradient() const { return static_cast<CGGradientRef>(Handle()); }

  // colors: an array of CGColor references; a nil array raises
  // NilObjectException. A nil space takes a new device RGB space; nil
  // locations spread the colours evenly from 0 to 1.
  static CGGradientPtr Create(const CFArrayPtr& colors, const CGColorSpacePtr& space,
                              const CGFloat* locations);
};
