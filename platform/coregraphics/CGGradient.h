// Gradients of the system's 2D drawing: colour stops at locations 0 to 1 in
// one colour space, interpolated component by component.
#pragma once

#include <QGradient>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFRuntime.h"
#include "platform/coregraphics/CGColor.h"

typedef uint32_t CGGradientDrawingOptions;
inline constexpr CGGradientDrawingOptions kCGGradientDrawsBeforeStartLocation = 1 << 0;
inline constexpr CGGradientDrawingOptions kCGGradientDrawsAfterEndLocation = 1 << 1;

class CGGradientObject final : public CFRuntimeObject {
public:
  CGGradientObject(CGColorSpaceRef space, QGradientStops stops);
  ~CGGradientObject() override;
  std::string description() const override;

  CGColorSpaceRef space() const { return space_; }
  // By location, 0 to 1.
  const QGradientStops& stops() const { return stops_; }

private:
  CGColorSpaceRef space_;
  QGradientStops stops_;
};

typedef const CGGradientObject* CGGradientRef;

CFTypeID CGGradientGetTypeID();
// components: count colours of the space's components plus alpha each;
// locations: count values 0 to 1 (null: spread evenly from 0 to 1).
CGGradientRef CGGradientCreateWithColorComponents(CGColorSpaceRef space, const CGFloat* components,
                                                  const CGFloat* locations, size_t count);
// colors: an array of CGColor; space null takes the device RGB space. Null for
// a null or empty array or an element that is no colour.
CGGradientRef CGGradientCreateWithColors(CGColorSpaceRef space, CFArrayRef colors,
                                         const CGFloat* locations);
CGGradientRef CGGradientRetain(CGGradientRef gradient);
void CGGradientRelease(CGGradientRef gradient);
