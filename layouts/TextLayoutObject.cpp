#include "layouts/TextLayoutObject.h"

#include <numbers>

#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"
#include "platform/framework/Text.h"

void TextLayoutObject::DrawSelf(Graphics& g) {
  const double pw = g.Width(), ph = g.Height();
  const int boxW = SafeInt(pw * Width), boxH = SafeInt(ph * Height);
  auto shape = StringShape::Create();
  shape->FillColor = FillColor;
  shape->TextFont = TextFont;
  shape->Text = Text;
  g.TextSize = LayoutGeometry::CappedTextSize(g, TextSize);
  g.TextFont = TextFont;
  if (TextSize == 0) {
    g.TextSize = 24;
    const int tw = SafeInt(g.StringWidth(Text));
    const double th = g.TextHeight();
    // A text that measures nothing across cannot be fitted to anything.
    if (tw == 0 || !(th > 0))
      return;
    double f = static_cast<double>(boxW) / tw;
    if (boxH < f * th)
      f = boxH / th;
    g.TextSize = LayoutGeometry::CappedTextSize(g, f * 24);
  }
  shape->TextSize = g.TextSize;
  const int tw = SafeInt(g.StringWidth(Text));
  const double th = g.TextHeight();
  shape->Rotation = Rotation * std::numbers::pi / 180;
  // The anchor is the horizontal centre and the baseline of one line centred in the box.
  g.DrawObject(*shape, pw * Left + (boxW - tw) / 2.0 + tw / 2.0,
               ph * Top + (boxH - th) / 2 + g.TextAscent());
}
