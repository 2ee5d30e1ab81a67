#include "layouts/ShadowLayoutObject.h"

#include "layouts/ILayoutHost.h"
#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"

void ShadowLayoutObject::DrawSelf(Graphics& g) {
  using LayoutGeometry::Whole;
  const double pw = g.Width(), ph = g.Height();
  const int x = Whole(pw * Left), y = Whole(ph * Top);
  const int w = Whole(pw * Width), h = Whole(ph * Height);
  ILayoutHost::Current().DrawDropShadow(&g, x, y, w, h, static_cast<float>(pw * xOffset),
                                        static_cast<float>(ph * yOffset),
                                        static_cast<float>(Blur * ph), 1);
}
