#include "layouts/OvalLayoutObject.h"

#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"

void OvalLayoutObject::DrawSelf(Graphics& g, double pixelsPerPoint) {
  auto shape = OvalShape::Create();
  // The page leaves the outline's opacity unset, and a new shape's outline is opaque.
  shape->Border = 100;
  LayoutGeometry::DrawCentred(g, *this, *shape, pixelsPerPoint);
}
