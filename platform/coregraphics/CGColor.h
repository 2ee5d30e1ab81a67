// Colours of the system's 2D drawing: components in a colour space plus an
// alpha, as painted by the drawing contexts.
#pragma once

#include <QColor>
#include <vector>

#include "platform/corefoundation/CFRuntime.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGGeometry.h"

class CGColorObject final : public CFRuntimeObject {
public:
  // components: the space's colour components, then alpha.
  CGColorObject(CGColorSpaceRef space, std::vector<CGFloat> components);
  ~CGColorObject() override;
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

  CGColorSpaceRef space() const { return space_; }
  const std::vector<CGFloat>& components() const { return components_; }
  // The colour as painted: grey, RGB and CMYK spaces by their model, each
  // component and the alpha limited to 0..1.
  const QColor& qcolor() const { return qcolor_; }

private:
  CGColorSpaceRef space_;
  std::vector<CGFloat> components_;
  QColor qcolor_;
};

typedef const CGColorObject* CGColorRef;

CFTypeID CGColorGetTypeID();
// components holds the space's components and an alpha; null for a null space.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components);
CGColorRef CGColorCreateCopy(CGColorRef color);
CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
bool CGColorEqualToColor(CGColorRef a, CGColorRef b);
// Colour components plus alpha; 0 for null.
size_t CGColorGetNumberOfComponents(CGColorRef color);
// Valid while the colour lives; null for null.
const CGFloat* CGColorGetComponents(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);
// Borrowed.
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);

// The painted form of components in a space of the given model (for the
// drawing contexts and gradients).
QColor CGColorComponentsToQColor(CGColorSpaceModel model, const CGFloat* components,
                                 size_t colorComponents);
