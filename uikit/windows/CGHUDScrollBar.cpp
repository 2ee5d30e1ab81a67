/*
 * Draws a vertical scroll bar and turns clicks, drags and wheel notches into a value. All three go
 * through Value, which clamps, calls Changed and asks for a redraw. Painting goes to the window's
 * graphics, where y runs upwards, so vertical positions are flipped.
 */
#include "uikit/windows/CGHUDScrollBar.h"

#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/otherSharedComponents.h"
#include "graphics/CGPath.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

constexpr int kWheelStep = 3; // content pixels per wheel notch
constexpr int kMinThumb = 20;

// Drops the fraction; NaN, infinity and magnitudes of 2e9 or more become 0, since casting them
// could be undefined.
int32_t whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int32_t>(v) : 0;
}

} // namespace

CGHUDScrollBar::CGHUDScrollBar(QWidget* parent) : CGRectHelper(parent) {}

void CGHUDScrollBar::Value(int32_t v) {
  if (v == mValue)
    return;
  // Clamped in double to Minimum and then Maximum, so Maximum wins if they conflict.
  mValue = whole(std::min<double>(std::max<double>(v, Minimum), mMaximum));
  if (Changed)
    Changed();
  Invalidate(false);
}

void CGHUDScrollBar::Maximum(int32_t m) {
  if (m == mMaximum)
    return;
  mMaximum = m;
  // Lowering the maximum pulls the value down without calling Changed.
  if (m < mValue)
    mValue = m;
  Invalidate(false);
}

int32_t CGHUDScrollBar::CalcValue(int y) const {
  const int h = Height();
  if (h <= 0)
    return Minimum;
  // With Minimum 0, Maximum 400 and height 200, a press at y 50 gives 100. Drags beyond either end
  // are clamped below.
  const double v = static_cast<double>(y) / h * (static_cast<double>(mMaximum) - Minimum);
  return whole(std::min<double>(std::max<double>(v, Minimum), mMaximum));
}

bool CGHUDScrollBar::Event_MouseDown(int, int y) {
  otherSharedComponents::MouseDownTag = Variant(int32_t(0));
  Value(CalcValue(y));
  return true;
}

void CGHUDScrollBar::Event_MouseDrag(int, int y) {
  // The press sets this shared tag to 0; dragging moves the value only while it still reads 0.
  if (otherSharedComponents::MouseDownTag.IntegerValue() == 0)
    Value(CalcValue(y));
}

void CGHUDScrollBar::wheelEvent(QWheelEvent* e) {
  const int notches = wheel_.Take(*e).y();
  if (notches != 0)
    Value(whole(static_cast<double>(mValue) + notches * kWheelStep));
  // Accepted even without a full notch, so the event does not pass on to the parent.
  e->accept();
}

void CGHUDScrollBar::Event_Paint(::Graphics&) {
  // The bar draws into its window's drawing, clipped to itself.
  ::Graphics* windowGraphics = InterfaceKitSupport::getGraphics(this);
  CGContextPtr context = CGContext::CreateWithGraphics(windowGraphics, false);
  if (!context)
    return;
  CGContext& c = *context;
  const float W = static_cast<float>(Width()), H = static_cast<float>(Height());
  QWidget* window = Window();
  const float hw =
      window ? static_cast<float>(RectControl::CoordinateSpaceOf(window)->height()) : H;
  // Converts the top edge to a distance from the bottom: in a space 500 high, Top 100 and height
  // 200 give 200.
  c.SetClipping(static_cast<float>(Left()), hw - (static_cast<float>(Top()) + H), W, H);
  if (mMaximum < 1)
    return;
  auto addPath = PD_BIND("Carbon", CGContextAddPath);
  auto clip = PD_BIND("Carbon", CGContextClip);
  auto clipToRoundRect = [&](CGRect r) {
    c.BeginPath();
    CGPathPtr path = CGPath::CreateFromContext(&c);
    path->AddRoundRect(r, 8);
    addPath(c.Handle, path->path());
    c.EndPath();
    clip(c.Handle);
  };
  const CGRect bar{{0, 0}, {W, H}};
  c.SaveState();
  clipToRoundRect(bar);
  c.SetFillColor(CGColor::Grey(0.14f, 1));
  c.FillRect(bar);
  c.SetShadow(90, 7, 10);
  CGPathPtr shade = CGPath::CreateFromContext(&c);
  shade->AddRoundRect(bar, 8);
  c.DrawPath(shade, 1);
  // The thumb shrinks as the maximum grows: at height 200, a maximum of 150 leaves 50 pixels, and
  // 400 leaves the least size, 20.
  const int32_t thumb = whole(std::max<double>(H - static_cast<double>(mMaximum), kMinThumb));
  sliderHeight = thumb;
  // With no range the thumb sits at the top.
  const double range = static_cast<double>(mMaximum) - Minimum;
  // Only the height the thumb leaves free is travelled: value 100 of 400 at height 200 with a
  // thumb of 20 is 0.25 * 180 = 45 from the top.
  const double p = range > 0 ? mValue / range * (H - thumb) : 0.0;
  const CGRect thumbRect{{0, static_cast<float>(H - (p + thumb))}, {W, static_cast<float>(thumb)}};
  c.ForeColor(CGColor::Black());
  c.SetShadow(0, 2, 5);
  c.FillRoundRect(thumbRect, 8);
  // Drops the shadow and the bar's clip before the gradients are drawn; clips only ever narrow, so
  // restoring is the way to widen them again.
  c.RestoreState();
  c.SaveState();
  clipToRoundRect(thumbRect);
  c.DrawLinearGradient(CGPoint{0, 0}, CGColor::Grey(0.34f, 1), CGPoint{W / 2, 0},
                       CGColor::Grey(0.2f, 1));
  c.DrawLinearGradient(CGPoint{W / 2, 0}, CGColor::Grey(0.2f, 1), CGPoint{W, 0},
                       CGColor::Grey(0.27f, 1));
  c.RestoreState();
  context.reset();
}
