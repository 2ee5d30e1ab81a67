/*
 * Draws the colour as a picture and hands it to the button as its icon, so the button's own
 * painting shows it. Opening, resizing and a new colour all end in recreateColorBlock.
 */
#include "uikit/controls/ifkColorWell.h"

#include "platform/framework/Graphics.h"
#include "platform/framework/SelectColor.h"

PictureRef ColorWellSwatch(const Color& c, int w, int h) {
  PictureRef p = Picture::Create(w, h, 32);
  Graphics& g = p->graphics();
  g.ForeColor = c;
  g.FillRect(0, 0, w, h);
  // The brightness stops at 0: a value of 0.2 gives a black frame rather than -0.13.
  g.ForeColor = HSV(c.Hue(), c.Saturation(), std::max(0.0, c.Value() - 0.33), 0);
  g.DrawRect(0, 0, w, h);
  g.DrawRect(1, 1, w - 2, h - 1);
  g.end();
  return p;
}

QSize ColorWellSwatchSize(int wellWidth, int wellHeight, int drawHeight) {
  int h = drawHeight - 10;
  // A drawing height of 8 gives -2, so a well 30 high uses 20 instead.
  if (h <= 0)
    h = wellHeight - 10;
  return QSize(wellWidth - 10, h);
}

ifkColorWell::ifkColorWell(QWidget* parent) : ifkButton(parent) {
  ifkButton::Open = [this] {
    Style(3);
    Caption("");
    colorValue(RGB(0, 0, 0));
  };
  ifkButton::Action = [this] {
    if (SelectColor(mcolorValue, kChooseColor())) {
      colorValue(mcolorValue);
      if (Changed)
        Changed();
    }
  };
  ifkButton::Resized = [this] { recreateColorBlock(); };
}

void ifkColorWell::colorValue(const Color& c) {
  mcolorValue = c;
  recreateColorBlock();
}

void ifkColorWell::recreateColorBlock() {
  const QSize size = ColorWellSwatchSize(Width(), Height(), getDrawHeight());
  if (size.width() > 1 && size.height() > 1)
    icon(ColorWellSwatch(mcolorValue, size.width(), size.height()));
}
