// The HUD's vertical scroll bar: a dark rounded track with a lighter rounded
// thumb. Values are content pixels: Maximum is how far the content overflows
// the view, Value the scroll offset; the thumb is as much shorter than the bar
// as the content overflows (at least 20 pixels). GUI thread only.
#pragma once

#include <functional>

#include "platform/framework/WheelNotches.h"
#include "uikit/windows/CGRectHelper.h"

class CGHUDScrollBar : public CGRectHelper {
  Q_OBJECT
public:
  explicit CGHUDScrollBar(QWidget* parent = nullptr);

  // A plain field, never changed by the bar.
  int32_t Minimum = 0;
  // Kept for the owner; the thumb follows Maximum.
  int32_t PageSize = 0;

  int32_t Value() const { return mValue; }
  // Any other value than the present one is limited to Minimum..Maximum and
  // raises Changed.
  void Value(int32_t v);
  int32_t Maximum() const { return mMaximum; }
  // Lowering it below Value moves Value down without Changed.
  void Maximum(int32_t m);

  // Raised by every effective assignment to Value, before the redraw.
  std::function<void()> Changed;

protected:
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_Paint(::Graphics& g) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  // The value for a pointer y pixels below the bar's top.
  int32_t CalcValue(int y) const;

  int32_t mMaximum = 0;
  int32_t mValue = 0;
  int32_t sliderHeight = 20;
  WheelNotches wheel_;
};
