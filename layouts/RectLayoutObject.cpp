#include "layouts/RectLayoutObject.h"

#include <numbers>

#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"

void RectLayoutObject::DrawSelf(Graphics& g) {
  const double pw = g.Width(), ph = g.Height();
  std::shared_ptr<RectShape> shape;
  if (Arc != 0) {
    auto round = RoundRectShape::Create();
    round->CornerWidth = pw * Arc;
    round->CornerHeight = pw * Arc;
    shape = round;
  } else {
    shape = RectShape::Create();
  }
  shape->Width = pw * Width;
  shape->Height = ph * Height;
  // The shape lies around its centre, about which it turns.
  shape->X = -shape->Width / 2;
  shape->Y = -shape->Height / 2;
  shape->FillColor = FillColor;
  shape->BorderWidth = LineThickness;
  if (LineThickness > 1)
    shape->Border = 100;
  shape->BorderColor = LineColor;
  if (Rotation != 0)
    shape->Rotation = Rotation * std::numbers::pi / 180;
  g.DrawObject(*shape, pw * Left + shape->Width / 2, ph * Top + shape->Height / 2);
}
