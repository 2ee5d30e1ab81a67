/*
 * Places a control in its window's bottom-left Quartz coordinates and requests redraws on focus
 * and activation changes. TrueTop and TrueLeft feed CGBounds, HIBounds packs that rectangle into
 * bytes, and DrawFocusRect unpacks such a block, so the last two must agree on its layout. Wheel
 * events become whole notches that go to MouseWheel first and to the base class when it declines.
 */
#include "uikit/windows/CGRectHelper.h"

#include <QFocusEvent>
#include <QWheelEvent>

#include "platform/carbon/ThemeDrawing.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/ContainerControl.h"

CGRectHelper::CGRectHelper(QWidget* parent) : Canvas(parent) {
  // What the framework's Open would set, before the subclass's Open runs.
  EraseBackground = false;
  UseFocusRing = false;
  AcceptFocus(true);
}

int CGRectHelper::windowHeight() const {
  QWidget* w = Window();
  return w ? RectControl::CoordinateSpaceOf(w)->height() : 0;
}

int CGRectHelper::TrueTop() const {
  if (auto* container = qobject_cast<ContainerControl*>(Window()))
    return container->Top() + Top();
  return Top();
}

int CGRectHelper::TrueLeft() const {
  if (auto* container = qobject_cast<ContainerControl*>(Window()))
    return container->Left() + Left();
  return Left();
}

CGRect CGRectHelper::CGBounds() const {
  const float h = static_cast<float>(Height());
  // The origin is the control's bottom edge measured upward: in a window 400 high, a control at
  // top 30 with height 20 gets y = 400 - (30 + 20) = 350.
  return CGRect{{static_cast<float>(TrueLeft()), windowHeight() - (TrueTop() + h)},
                {static_cast<float>(Width()), h}};
}

MemoryBlockRef CGRectHelper::HIBounds() const {
  const CGRect r = CGBounds();
  auto block = MemoryBlock::Create(16);
  block->SingleValue(0, static_cast<float>(r.origin.x));
  block->SingleValue(4, static_cast<float>(r.origin.y));
  block->SingleValue(8, static_cast<float>(r.size.width));
  block->SingleValue(12, static_cast<float>(r.size.height));
  return block;
}

bool CGRectHelper::hasFocus() const {
  QWidget* w = window();
  return w && w->focusWidget() == this;
}

void CGRectHelper::DrawFocusRect(CGContext& context, const MemoryBlockRef& bounds) {
  auto draw = PD_BIND("Carbon", HIThemeDrawFocusRect);
  CGRect r{};
  // A null or short block leaves r all zero, so nothing is read past the block's end.
  if (bounds && bounds->Size() >= 16)
    r = CGRect{{bounds->SingleValue(0), bounds->SingleValue(4)},
               {bounds->SingleValue(8), bounds->SingleValue(12)}};
  draw(&r, true, context.Handle, kHIThemeOrientationInverted);
}

void CGRectHelper::repaint() {
  update();
}

void CGRectHelper::focusInEvent(QFocusEvent* e) {
  Canvas::focusInEvent(e);
  Invalidate(false);
}

void CGRectHelper::focusOutEvent(QFocusEvent* e) {
  Canvas::focusOutEvent(e);
  Invalidate(false);
}

void CGRectHelper::changeEvent(QEvent* e) {
  Canvas::changeEvent(e);
  if (e->type() == QEvent::ActivationChange)
    Invalidate(false);
}

void CGRectHelper::wheelEvent(QWheelEvent* e) {
  const QPoint turn = notches_.Take(*e);
  const QPoint at = e->position().toPoint();
  // MouseWheel is tested before it is called because an empty std::function throws. An event that
  // completes no notch goes on to the base class.
  if (MouseWheel && !turn.isNull() && MouseWheel(at.x(), at.y(), turn.x(), turn.y())) {
    e->accept();
    return;
  }
  Canvas::wheelEvent(e);
}
