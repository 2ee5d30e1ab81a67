/*
 * Turns the object's page fractions into pixels and hands them to the host, so with the default
 * host nothing is drawn. The box goes in whole pixels, while offsets and blur keep their
 * fractions.
 */
#include "layouts/ShadowLayoutObject.h"

#include "layouts/ILayoutHost.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"

void ShadowLayoutObject::DrawSelf(Graphics& g, double) {
  const double pw = g.Width(), ph = g.Height();
  const int x = SafeInt(pw * Left), y = SafeInt(ph * Top);
  const int w = SafeInt(pw * Width), h = SafeInt(ph * Height);
  ILayoutHost::Current().DrawDropShadow(&g, x, y, w, h, static_cast<float>(pw * xOffset),
                                        static_cast<float>(ph * yOffset),
                                        static_cast<float>(Blur * ph), 1);
}
