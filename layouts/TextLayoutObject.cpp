#include "layouts/TextLayoutObject.h"

#include <cmath>
#include <numbers>

#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"
#include "platform/framework/Text.h"

void TextLayoutObject::DrawSelf(Graphics& g, double pixelsPerPoint) {
  const double pw = g.Width(), ph = g.Height();
  const int boxW = SafeInt(pw * Width), boxH = SafeInt(ph * Height);
  auto shape = StringShape::Create();
  shape->FillColor = FillColor;
  shape->TextFont = TextFont;
  shape->Text = Text;
  g.TextSize = LayoutGeometry::CappedTextSize(g, TextSize * pixelsPerPoint);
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
    // Glyphs do not grow quite in step with the size, and sizes are whole
    // pixels: what measures wider than the box is brought back into it.
    for (int tries = 0; tries < 4 && g.TextSize > 1; ++tries) {
      const double fitted = g.StringWidth(Text);
      if (!(fitted > boxW))
        break;
      g.TextSize = std::floor(g.TextSize * boxW / fitted);
    }
  }
  shape->TextSize = g.TextSize;
  const int tw = SafeInt(g.StringWidth(Text));
  const double th = g.TextHeight();
  shape->Rotation = Rotation * std::numbers::pi / 180;
  // The anchor is the horizontal centre and the baseline of one line centred in the box.
  g.DrawObject(*shape, pw * Left + (boxW - tw) / 2.0 + tw / 2.0,
               ph * Top + (boxH - th) / 2 + g.TextAscent());
}
