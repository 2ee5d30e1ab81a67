/*
 * Picks a plain or rounded rectangle by Arc and leaves size, colours and rotation to DrawCentred.
 */
#include "layouts/RectLayoutObject.h"

#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"

void RectLayoutObject::DrawSelf(Graphics& g, double pixelsPerPoint) {
  std::shared_ptr<RectShape> shape;
  if (Arc != 0) {
    auto round = RoundRectShape::Create();
    // Both radii come from the page width, so corners stay circular on any page: an Arc of 0.02 on
    // 1000 pixels gives 20 by 20.
    round->CornerWidth = g.Width() * Arc;
    round->CornerHeight = g.Width() * Arc;
    shape = round;
  } else {
    shape = RectShape::Create();
  }
  if (LineThickness > 1)
    shape->Border = 100;
  LayoutGeometry::DrawCentred(g, *this, *shape, pixelsPerPoint);
}
