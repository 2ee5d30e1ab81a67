/*
 * Draws an image slot in one of two forms: a placeholder with text, or the image with a frame.
 * DrawImage first turns the slot's page fractions into a pixel box, and both forms are placed from
 * that box and its centre. The placeholder and the selection frame appear only in passes without
 * hiRes.
 */
#include "layouts/imageLayoutObject.h"

#include "engine/SharedZevevadOzevaru.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/ILayoutHost.h"
#include "layouts/LayoutGeometry.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"
#include "platform/framework/Text.h"

namespace {

// The slot's box in pixels of the context.
struct SlotBox {
  int w, h, x, y, cx, cy;
};

SlotBox boxOf(const layoutObject& o, const Graphics& g) {
  const double pw = g.Width(), ph = g.Height();
  SlotBox b;
  b.w = SafeInt(pw * o.Width);
  b.h = SafeInt(ph * o.Height);
  b.x = SafeInt(pw * o.Left);
  b.y = SafeInt(ph * o.Top);
  b.cx = SafeInt(pw * o.Left + b.w / 2.0);
  b.cy = SafeInt(ph * o.Top + b.h / 2.0);
  return b;
}

// A frame of band width around the centre of the slot, never turned.
void drawFrame(Graphics& g, const SlotBox& b, double width, double height, const Color& colour,
               double band) {
  auto frame = RectShape::Create();
  frame->Fill = 0;
  frame->Border = 100;
  frame->BorderColor = colour;
  frame->BorderWidth = band;
  frame->Width = width;
  frame->Height = height;
  // Puts the middle of the frame at the origin, which DrawObject lays on the slot's centre.
  frame->X = -width / 2;
  frame->Y = -height / 2;
  g.DrawObject(*frame, b.cx, b.cy);
}

} // namespace

void imageLayoutObject::DrawImage(Graphics& g, const std::shared_ptr<CombinerItemRef>& image,
                                  const CombinerRenderingOptions& options) {
  const SlotBox b = boxOf(*this, g);
  ILayoutHost& host = ILayoutHost::Current();

  if (!image || DragItemHovering) {
    if (options.hiRes)
      return;
    const bool hovering = DragItemHovering;
    const std::string first = hovering ? kDropMessage() : kNoIMageLine1();
    g.TextFont = "System";
    g.TextSize = 24;
    const int tw = SafeInt(g.StringWidth(first));
    const double th = g.TextHeight();
    // Fits the first line to 3/4 of the width, then two lines to 3/4 of the height. With tw 240
    // and th 30, a box of 400 by 80 first gives 1.25; two lines would need 75 where 60 are
    // allowed, so f becomes 1.
    double f = tw > 0 ? b.w * 0.75 / tw : 0;
    if (b.h * 0.75 < f * (2 * th))
      f = b.h * 0.75 / (2 * th);
    g.TextSize = LayoutGeometry::CappedTextSize(g, f * 24);
    g.PenWidth = 2;
    g.PenHeight = 2;
    if (hovering) {
      // The message stands on a card of its own, whatever the slot lies on.
      g.ForeColor = Color(255, 255, 255);
      g.FillRect(b.x, b.y, b.w, b.h);
      g.ForeColor = host.iAppsHighLightColor();
    }
    g.DrawRect(b.x, b.y, b.w, b.h);
    auto text = StringShape::Create();
    text->Text = first;
    text->TextFont = "System";
    text->TextSize = g.TextSize;
    text->FillColor = hovering ? host.TextActive() : host.IconLabelBackgroundSelected();
    text->Rotation = SharedZevevadOzevaru::Radians(Rotation);
    // Measured again at the final text size, so that the two lines sit half a text height above
    // and below the centre.
    const double half = g.TextHeight() / 2;
    g.DrawObject(*text, b.cx, hovering ? b.cy : b.cy - half);
    if (!hovering) {
      text->Text = kNoImageline2();
      g.DrawObject(*text, b.cx, b.cy + half);
    }
    return;
  }

  PictureRef picture = image->OptimizedPicture(b.w, b.h, Rotation, options, 90);
  // Without a picture the frame is left out as well.
  if (!picture)
    return;
  // Mode 2 places the picture by the box's corner, the others by the picture's own size: 150 wide
  // around cx 300 starts at 225.
  if (options.ScaleMode == 2)
    g.DrawPicture(*picture, SafeInt(b.cx - b.w / 2.0), SafeInt(b.cy - b.h / 2.0));
  else
    g.DrawPicture(*picture, SafeInt(b.cx - picture->Width() / 2.0),
                  SafeInt(b.cy - picture->Height() / 2.0));

  const double pw = g.Width();
  // Selection goes before the slot's own line. On a page 1000 wide the band is 20, and a slot of
  // 300 gets a frame of 280, half a band in on each side.
  if (Selected && !options.hiRes) {
    const double band = pw * 0.02;
    drawFrame(g, b, b.w - band, b.h - band, host.Focus(), band);
  } else if (LineThickness > 0) {
    drawFrame(g, b, b.w, b.h, LineColor, pw * LineThickness);
  }
}
