// The base of the controls that HUD windows hold and that draw themselves with
// Quartz: no background erasing, no system focus ring, takes the focus, and
// redraws when the focus or the window's activation changes. GUI thread only.
#pragma once

#include <functional>

#include "graphics/CGContext.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/WheelNotches.h"

class CGRectHelper : public Canvas {
  Q_OBJECT
public:
  explicit CGRectHelper(QWidget* parent = nullptr);

  // The bounds in the Quartz coordinates of the control's window (origin at
  // its bottom left); a control in a container counts in the container.
  CGRect CGBounds() const;
  // The same four values as singles in a 16-byte block.
  MemoryBlockRef HIBounds() const;
  // The control's window has it as its focus.
  bool hasFocus() const;
  // Top and Left through an enclosing container.
  int TrueTop() const;
  int TrueLeft() const;
  // The system focus ring around the rectangle in bounds (an HIBounds block).
  void DrawFocusRect(CGContext& context, const MemoryBlockRef& bounds);
  // Redraws the whole control, erasing.
  void repaint();

  // The wheel turned over the control by whole notches (control
  // coordinates; down counts up); true when the owner took it.
  std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;

protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  int windowHeight() const;

  WheelNotches notches_;
};
