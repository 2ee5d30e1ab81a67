/*
 * Draws a theme track as a slider, progress bar, relevance bar or scroll bar and turns mouse and
 * keys into a number between Minimum and Maximum. Mouse positions pass through GetValueFromCoords
 * to value(), which clamps, informs the connected field and the owner, and asks for a redraw. With
 * LiveScroll this happens during the drag; without it only ghostValue moves, drawSlider shows a
 * ghost thumb, and the release sets the value.
 */
#include "uikit/controls/ifkSlider.h"

#include <QLineEdit>
#include <cmath>

#include "platform/carbon/ThemeDrawing.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

// Track kinds by Kind (0 slider, 1 progress, 1 indeterminate, 2 relevance,
// 3 scroll bar) for the regular, small (2) and mini (3) sizes.
constexpr ThemeTrackKind kTracks[5][3] = {
    {kThemeSliderMedium, kThemeSliderSmall, kThemeSliderMini},
    {kThemeProgressBarMedium, kThemeProgressBarSmall, kThemeProgressBarMini},
    {kThemeIndeterminateBarMedium, kThemeIndeterminateBarSmall, kThemeIndeterminateBarMini},
    {kThemeRelevanceBar, kThemeRelevanceBar, kThemeRelevanceBar},
    {kThemeScrollBarMedium, kThemeScrollBarSmall, kThemeScrollBarMini},
};

} // namespace

ifkSlider::ifkSlider(QWidget* parent) : Canvas(parent) {}

// A change is judged against prevValue after clamping: with a range of 0 to 100, value(130) stores
// and reports 100, and a second value(130) reports nothing. prevValue is written last, so it still
// holds the old number while ValueChanged runs.
void ifkSlider::value(int32_t v) {
  mValue = v;
  if (mValue < Minimum)
    mValue = Minimum;
  if (mValue > Maximum)
    mValue = Maximum;
  if (mValue != prevValue) {
    updateConnectedControl();
    if (ValueChanged)
      ValueChanged();
    update(true);
    prevValue = mValue;
  }
}

void ifkSlider::Size(int32_t size) {
  mSize = size;
  update(true);
}

void ifkSlider::Kind(int32_t kind) {
  mKind = kind;
  update(true);
}

void ifkSlider::update(bool) {
  QWidget::update();
}

int32_t ifkSlider::GetThumbWidth() {
  return FixedSize(mSize == 2 ? 43 : mSize == 3 ? 93 : 131);
}

int32_t ifkSlider::GetValueFromCoords(int32_t x, int32_t y) {
  const double t = GetThumbWidth();
  const bool horizontal = Height() < Width();
  const double d = horizontal ? x : y;
  const double length = horizontal ? Width() : Height();
  // No room for the thumb to travel: the lowest value.
  if (length <= t)
    return Minimum;
  // The thumb's centre follows the pointer, hence the half thumb taken off. With a range of 0 to
  // 100, a length of 220 and a thumb of 20, position 60 gives 100 * 50 / 200 = 25. Within half a
  // thumb of either end the result clamps to the limit. Working in double keeps a wide range from
  // overflowing 32 bits.
  double v = Minimum + (static_cast<double>(Maximum) - Minimum) * (d - t / 2) / (length - t);
  if (v < Minimum)
    v = Minimum;
  if (v > Maximum)
    v = Maximum;
  return SafeInt(std::trunc(v));
}

void ifkSlider::updateConnectedControl() {
  if (connectedControl)
    connectedControl->setText(QString::number(mValue));
}

void ifkSlider::Event_Open() {
  AcceptFocus(true);
  UseFocusRing = false;
  // Levelled before Open runs, so setting the starting value again is not reported as a change,
  // while a different one set in Open is.
  prevValue = mValue;
  if (Open)
    Open();
}

void ifkSlider::Event_Paint(::Graphics&) {
  drawSlider();
}

bool ifkSlider::Event_MouseDown(int x, int y) {
  const bool taken = MouseDown && MouseDown(x, y);
  if (!taken && Enabled()) {
    if (DraggingStarted)
      DraggingStarted();
    prevValue = mValue;
    if (LiveScroll)
      value(GetValueFromCoords(x, y));
    else
      ghostValue = GetValueFromCoords(x, y);
    ThumbPressed = true;
    update(true);
  }
  return true;
}

void ifkSlider::Event_MouseDrag(int x, int y) {
  if (!Enabled())
    return;
  const int32_t v = GetValueFromCoords(x, y);
  if (LiveScroll) {
    if (v != mValue)
      value(v);
  } else if (v != ghostValue) {
    ghostValue = v;
    update(true);
  }
}

void ifkSlider::Event_MouseUp(int x, int y) {
  if (MouseUp)
    MouseUp(x, y);
  // Cleared before the value is set, so the next paint shows no ghost. DraggingStopped comes after
  // both, so the owner finds the final value there.
  ThumbPressed = false;
  if (!LiveScroll && Enabled())
    value(GetValueFromCoords(x, y));
  if (DraggingStopped)
    DraggingStopped();
  update(true);
}

void ifkSlider::Event_MouseEnter() {
  update(true);
}

void ifkSlider::Event_MouseExit() {
  update(true);
}

bool ifkSlider::Event_KeyDown(const std::string& key) {
  int32_t step = 10;
  if (NumTickMarks != 0) {
    // Ticks set the step: 0 to 100 with 4 marks moves by 25. For 0 to 5 with 10 marks the quotient
    // truncates to 0, which would not move at all, so 10 is used.
    const double s = std::trunc((static_cast<double>(Maximum) - Minimum) / NumTickMarks);
    step = s < 1 ? 10 : SafeInt(s);
  }
  const char code = key.size() == 1 ? key[0] : 0;
  const bool shift = Keyboard::AsyncShiftKey();
  switch (code) {
  case 30:
    value(Maximum);
    break;
  case 31:
    value(Minimum);
    break;
  case 28:
    value(mValue - (shift ? 1 : step));
    break;
  case 29:
    value(mValue + (shift ? 1 : step));
    break;
  default:
    break;
  }
  return false;
}

void ifkSlider::Event_GotFocus() {
  hasFocus = true;
  update(true);
}

void ifkSlider::Event_LostFocus() {
  hasFocus = false;
  update(true);
}

void ifkSlider::drawSlider() {
  const CGRect bounds = getBounds(this);
  Graphics* window = getGraphics(this);
  if (!window || !Displayable(this))
    return;
  const int column = mSize == 2 ? 1 : mSize == 3 ? 2 : 0;
  int row = -1;
  switch (mKind) {
  case 0:
    row = 0;
    break;
  case 1:
    // A progress bar with a Maximum of 0 is shown as indeterminate.
    row = Maximum != 0 ? 1 : 2;
    break;
  case 2:
    row = 3;
    break;
  case 3:
    row = 4;
    break;
  default:
    break;
  }
  HIThemeTrackDrawInfo info;
  info.version = 0;
  info.kind = row < 0 ? ThemeTrackKind(kThemeScrollBarMedium) : kTracks[row][column];
  info.bounds = bounds;
  if (mKind == 2 && mSize != 0)
    info.bounds.size.height = static_cast<CGFloat>(FixedSize(37));
  info.min = Minimum;
  info.max = Maximum;
  info.value = mValue;
  info.reserved = 0;
  const bool horizontal = Height() < Width();
  ThemeTrackAttributes attributes = kThemeTrackShowThumb;
  if (horizontal)
    attributes |= kThemeTrackHorizontal;
  if (!(ThumbPressed && !LiveScroll))
    attributes |= kThemeTrackThumbRgnIsNotGhost;
  if (hasFocus)
    attributes |= kThemeTrackHasFocus;
  info.attributes = attributes;
  info.enableState =
      EnabledStatus(this) == ifkThemeState::Active ? kThemeTrackActive : kThemeTrackDisabled;
  info.filler1 = 0;
  info.thumbDir = NumTickMarks == 0    ? kThemeThumbPlain
                  : TickDirection == 1 ? kThemeThumbDownward
                                       : kThemeThumbUpward;
  info.pressState = 0;

  HIRect ghost{};
  if (ThumbPressed && !LiveScroll) {
    const double t = GetThumbWidth();
    const double length = horizontal ? Width() : Height();
    // The inverse of GetValueFromCoords, giving the thumb's leading edge instead of its centre:
    // value 25 of 0 to 100, with length 220 and thumb 20, gives 25 * 200 / 100 = 50. An empty
    // range gives 0, which avoids a division by zero.
    const int32_t p =
        Maximum == Minimum
            ? 0
            : SafeInt(std::trunc((static_cast<double>(ghostValue) - Minimum) * (length - t) /
                                 (static_cast<double>(Maximum) - Minimum)));
    ghost.origin = bounds.origin;
    if (horizontal)
      ghost.origin.x += static_cast<CGFloat>(p);
    else
      ghost.origin.y += static_cast<CGFloat>(p);
    ghost.size = CGSize{12, 12};
  }

  const ScopedCGContext context(window);
  if (!context)
    return;
  HIThemeDrawTrack(&info, &ghost, context.get(), kHIThemeOrientationNormal);
  if (NumTickMarks > 0)
    HIThemeDrawTrackTickMarks(&info, static_cast<UInt32>(NumTickMarks), context.get(),
                              kHIThemeOrientationNormal);
}
