/*
 * Fills the whole box, then lays the border over it as four strips.
 */
#include "platform/framework/Rectangle.h"

#include <algorithm>

Rectangle::Rectangle(QWidget* parent) : RectControl(parent) {}

void Rectangle::Event_Paint(::Graphics& g) {
  const int w = Width(), h = Height();
  g.ForeColor = FillColor;
  g.FillRect(0, 0, w, h);
  // At most half the shorter side: a 10 by 4 box with BorderWidth 5 gets 2.
  const int edge = std::clamp(BorderWidth, 0, std::min(w, h) / 2);
  if (edge == 0)
    return;
  g.ForeColor = TopLeftColor;
  g.FillRect(0, 0, w, edge);
  g.FillRect(0, 0, edge, h);
  g.ForeColor = BottomRightColor;
  g.FillRect(0, h - edge, w, edge);
  g.FillRect(w - edge, 0, edge, h);
}
