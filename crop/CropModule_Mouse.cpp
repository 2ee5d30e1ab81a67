// The crop frame on the preview: the press picks a handle, drag steps move
// it within the limits, hover sets the pointer, and the overlay draws the
// dimmed surround, the frame, the handles and, while the mouse is down, the
// thirds. Positions are fractions of the displayed picture.
#include <algorithm>

#include "crop/CropEditor.h"
#include "crop/CropModule.h"
#include "crop/ICropHost.h"
#include "engine/IPreviewCanvas.h"
#include "engine/plumoraProcessorLite.h"
#include "graphics/AdvancedGraphics.h"
#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Color.h"

using CoreGraphics::CGRectMake;

namespace {

struct Frame {
  double left, top, width, height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

Frame frameOf(const PairRef& offset, const PairRef& size) {
  return {offset->Left.DoubleValue(), offset->Right.DoubleValue(), size->Left.DoubleValue(),
          size->Right.DoubleValue()};
}

bool within(double v, double edge, double margin) {
  return edge - margin < v && v < edge + margin;
}

bool near(double v, double edge, double margin) {
  return edge - margin <= v && v <= edge + margin;
}

} // namespace

void CropModule::showCursor(const MouseCursorRef& cursor) const {
  if (myProcessor && myProcessor->myDisplay)
    myProcessor->myDisplay->SetMouseCursor(cursor);
}

bool CropModule::MouseActionDown(float x, float y, bool&) {
  if (!CropOffset || !CropSize)
    return false;
  const Frame f = frameOf(CropOffset, CropSize);
  const double m = kHandleMargin;
  // Handle 1 is the top left corner, 2 bottom left, 3 top right, 4 bottom right, and 5 the inside,
  // which moves the frame. The side margins are tested before the inside, so a press near the left
  // or right side but away from the corners gets 0 and is refused. With a frame from 0.2 to 0.7
  // both ways, (0.22, 0.68) picks 2 and (0.22, 0.45) picks none.
  const bool top = within(y, f.top, m), bottom = within(y, f.bottom(), m);
  if (within(x, f.left, m))
    mDragHandle = top ? 1 : bottom ? 2 : 0;
  else if (within(x, f.right(), m))
    mDragHandle = top ? 3 : bottom ? 4 : 0;
  else if (f.left < x && x < f.right() && f.top < y && y < f.bottom())
    mDragHandle = 5;
  else
    mDragHandle = 0;
  switch (mDragHandle) {
  case 1:
  case 4:
    showCursor(MouseCursor::ArrowNorthwestSoutheast());
    break;
  case 2:
  case 3:
    showCursor(MouseCursor::ArrowNortheastSouthwest());
    break;
  case 5:
    showCursor(MouseCursor::HandClosed());
    break;
  default:
    break;
  }
  lastMouse = Pair::Create(x, y);
  if (mDragHandle <= 0)
    return false;
  mouseIsDown = true;
  return true;
}

void CropModule::MouseMove(float x, float y, bool&) {
  if (!CropOffset || !CropSize)
    return;
  const Frame f = frameOf(CropOffset, CropSize);
  const double m = kHandleMargin;
  const bool l = near(x, f.left, m), r = near(x, f.right(), m);
  const bool t = near(y, f.top, m), b = near(y, f.bottom(), m);
  if ((l && t) || (r && b))
    showCursor(MouseCursor::ArrowNorthwestSoutheast());
  else if ((r && t) || (l && b))
    showCursor(MouseCursor::ArrowNortheastSouthwest());
  else if (f.left < x && x < f.right() && f.top < y && y < f.bottom())
    showCursor(MouseCursor::HandOpen());
  else
    showCursor(MouseCursor::StandardPointer());
}

void CropModule::MouseActionDrag(float x, float y) {
  if (!CropOffset || !CropSize || !lastMouse)
    return;
  // Each step works from the frame the last one left and from the mouse's last position, so a
  // movement cut off by the limits is not made up later.
  const double dx = x - lastMouse->Left.DoubleValue();
  const double dy = y - lastMouse->Right.DoubleValue();
  const Frame f = frameOf(CropOffset, CropSize);
  double ox = f.left, oy = f.top, w = f.width, h = f.height;
  switch (mDragHandle) {
  case 1:
    // The corner opposite the dragged one stays put: with left 0.2, width 0.5 and dx 0.1 the width
    // becomes 0.4 and the left side 0.3, and the right side remains at 0.7.
    w = f.width - dx, h = f.height - dy;
    ox = f.right() - w, oy = f.bottom() - h;
    break;
  case 2:
    w = f.width - dx, h = f.height + dy;
    ox = f.right() - w;
    break;
  case 3:
    w = f.width + dx, h = f.height - dy;
    oy = f.bottom() - h;
    break;
  case 4:
    w = f.width + dx, h = f.height + dy;
    break;
  case 5:
    // A move that would pass the right or bottom edge stops flush with it: left 0.5, width 0.4 and
    // dx 0.2 would end at 1.1, so the left side becomes 0.6.
    ox = f.right() + dx < 1 ? f.left + dx : 1 - f.width;
    oy = f.bottom() + dy < 1 ? f.top + dy : 1 - f.height;
    break;
  default:
    break;
  }
  // Offsets are limited first because the size limits depend on them. An offset of at most 0.8
  // leaves room for the smallest size of 0.2, so the frame stays inside the picture.
  ox = std::max(std::min(ox, kLargestOffset), 0.0);
  oy = std::max(std::min(oy, kLargestOffset), 0.0);
  w = std::max(std::min(w, 1 - ox), kSmallestSize);
  h = std::max(std::min(h, 1 - oy), kSmallestSize);
  CropOffset = Pair::Create(ox, oy);
  CropSize = Pair::Create(w, h);
  // With a ratio set, the height is worked out anew from the width here, replacing the one the
  // drag gave.
  ConstrainCrop();
  lastMouse = Pair::Create(x, y);
}

void CropModule::MouseActionUp(float, float) {
  mouseIsDown = false;
}

void CropModule::PostProcess(PictureRef& picture, double) {
  if (!picture || !CropOffset || !CropSize)
    return;
  const Frame f = frameOf(CropOffset, CropSize);
  const float W = static_cast<float>(picture->Width()), H = static_cast<float>(picture->Height());
  const float X = static_cast<float>(f.left) * W, Y = static_cast<float>(f.top) * H;
  const float SW = static_cast<float>(f.width) * W, SH = static_cast<float>(f.height) * H;
  const Color black(0, 0, 0), white(255, 255, 255);
  {
    AdvancedGraphicsRef g = AdvancedGraphicsModule::AdvancedGraphics(picture->graphics());
    g->SetFillColor(black, 0.5f);
    g->SetStrokeColor(white, 1.0f);
    // The top and bottom bands span the picture and the side bands only the frame's height, so no
    // two overlap and the half-opaque black darkens evenly.
    g->DrawRect(CGRectMake(0, 0, W, Y), 0);
    g->DrawRect(CGRectMake(0, Y + SH, W, H - (Y + SH)), 0);
    g->DrawRect(CGRectMake(0, Y, X, SH), 0);
    g->DrawRect(CGRectMake(X + SW, Y, W - (X + SW), SH), 0);
    g->DrawRect(CGRectMake(X, Y, SW, SH), 2);
    g->SetStrokeColor(white, 1.0f);
    g->SetFillColor(white, 1.0f);
    g->DrawOval(CGRectMake(X - 3, Y - 5, 9, 9), 0);
    g->DrawOval(CGRectMake(X - 3, Y + SH - 5, 9, 9), 0);
    g->DrawOval(CGRectMake(X + SW - 5, Y - 5, 10, 10), 0);
    g->DrawOval(CGRectMake(X + SW - 5, Y + SH - 5, 10, 10), 0);
    if (mouseIsDown) {
      // The sides of the middle third are the guide lines: a frame 300 pixels wide gets them at
      // 100 and 200 from its left side.
      g->DrawRect(CGRectMake(X + SW / 3, Y, SW / 3, SH), 2);
      g->DrawRect(CGRectMake(X, Y + SH / 3, SW, SH / 3), 2);
    }
  }
  // g goes out of scope before this call, so the drawing through it is over when end runs.
  picture->graphics().end();
}

void CropModule::GotFocus() {
  ICropHost* host = ICropHost::Installed();
  // shared_from_this needs the module to be owned by a shared_ptr already; without a host the
  // palette gets a null display.
  CropEditor::Shared().Show(shared_from_this(), host ? host->MyDisplay() : nullptr);
}

void CropModule::LostFocus() {
  CropEditor::CloseShared();
}
