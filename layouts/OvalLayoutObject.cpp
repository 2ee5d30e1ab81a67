#include "layouts/OvalLayoutObject.h"

#include <numbers>

#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"

void OvalLayoutObject::DrawSelf(Graphics& g) {
  const double pw = g.Width(), ph = g.Height();
  auto shape = OvalShape::Create();
  shape->Width = pw * Width;
  shape->Height = ph * Height;
  shape->X = -shape->Width / 2;
  shape->Y = -shape->Height / 2;
  shape->FillColor = FillColor;
  shape->BorderWidth = LineThickness;
  // The page leaves the outline's opacity unset, and a new shape's outline is opaque.
  shape->Border = 100;
  shape->BorderColor = LineColor;
  if (Rotation != 0)
    shape->Rotation = Rotation * std::numbers::pi / 180;
  g.DrawObject(*shape, pw * Left + shape->Width / 2, ph * Top + shape->Height / 2);
}
