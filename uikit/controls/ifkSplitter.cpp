/*
 * Carries attached widgets along with a divider that moves on one axis. A press stores the grab
 * point, and each drag step and the release pass the mouse's screen position to follow, which
 * limits the move. Assigning Position is the other way in, with its own limits. Both paths end in
 * AdjustControls, which gets only the distance moved since lastPosition, so that field must hold
 * the place the widgets were last aligned to whenever a drag step begins.
 */
#include "uikit/controls/ifkSplitter.h"

#include <QCursor>

#include "platform/carbon/ThemeDrawing.h"
#include "platform/framework/ContainerControl.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"
#include "uikit/windows/InterfaceKitSupport.h"

using namespace InterfaceKitSupport;

namespace {

// The framework's Left, Top, Width and Height of an attached widget.
struct Frame {
  QWidget* w;
  // Null for a widget that is not a RectControl; the accessors then fall back on plain QWidget
  // geometry.
  RectControl* c;
  explicit Frame(QWidget* widget) : w(widget), c(qobject_cast<RectControl*>(widget)) {}
  int left() const { return c ? c->Left() : w->x(); }
  int top() const { return c ? c->Top() : w->y(); }
  void left(int v) const {
    if (c)
      c->Left(v);
    else
      w->move(v, w->y());
  }
  void top(int v) const {
    if (c)
      c->Top(v);
    else
      w->move(w->x(), v);
  }
  // A pane squeezed past nothing stops at 0 instead of getting a negative size.
  void width(int v) const { w->resize(std::max(0, v), w->height()); }
  void height(int v) const { w->resize(w->width(), std::max(0, v)); }
};

} // namespace

ifkSplitter::ifkSplitter(QWidget* parent) : Canvas(parent) {}

int32_t ifkSplitter::Position() const {
  if (Direction == 0)
    return Left();
  if (Direction == 1)
    return Top();
  return 0;
}

void ifkSplitter::Position(int32_t n) {
  lastPosition = Position();
  // Minimum is applied first, so Maximum wins if the two conflict: with Minimum 100 and Maximum 50
  // the result is 50.
  if (n < Minimum)
    n = Minimum;
  if (Maximum != 0 && n > Maximum)
    n = Maximum;
  if (Direction == 0)
    Left(n);
  else if (Direction == 1)
    Top(n);
  // Reads the position back instead of using n: for a Direction other than 0 or 1 both readings
  // are 0, so no widget moves, though both callbacks still run.
  AdjustControls(Position() - lastPosition);
  if (Dragging)
    Dragging();
  if (Dragged)
    Dragged();
}

void ifkSplitter::AddControl(QObject* control, int32_t side) {
  auto* widget = qobject_cast<QWidget*>(control);
  if (!widget || widget->isWindow()) {
#ifndef NDEBUG
    MsgBox("Sorry but currently the ifkSplitter only accepts RectControls and ContainerControls. "
           "p.s. This error wont show in a built application.");
#endif
    return;
  }
  // One entry per widget, since a second one would move it twice for the same step.
  for (Attached& a : myControls)
    if (a.control == widget) {
      a.side = side;
      return;
    }
  myControls.push_back({widget, side});
}

void ifkSplitter::RemoveControl(QObject* control) {
  for (auto it = myControls.begin(); it != myControls.end(); ++it)
    if (it->control == control) {
      myControls.erase(it);
      return;
    }
#ifndef NDEBUG
  MsgBox("You are trying to remove a control that has been added to the ifkSplitter. "
         "p.s this error wont show in a built application.");
#endif
}

void ifkSplitter::AdjustControls(int32_t delta) {
  if (delta == 0)
    return;
  // A destroyed widget leaves a null entry in the list, which is skipped here.
  for (const Attached& a : myControls) {
    if (!a.control)
      continue;
    const Frame f(a.control);
    switch (a.side) {
    case 0:
      if (Direction == 0)
        f.left(f.left() + delta);
      else
        f.top(f.top() + delta);
      break;
    case 1:
      // The far edge stays put because the width gives up what the left edge gains: left 210 and
      // width 300 with a delta of 20 become 230 and 280, and the right edge remains at 510.
      f.left(f.left() + delta);
      f.width(a.control->width() - delta);
      break;
    case 2:
      f.top(f.top() + delta);
      f.height(a.control->height() - delta);
      break;
    case 3:
      f.width(a.control->width() + delta);
      break;
    case 4:
      f.height(a.control->height() + delta);
      break;
    default:
      break;
    }
  }
}

void ifkSplitter::Event_Open() {
  // Opening empties the list before Open runs, so controls have to be attached in Open or later.
  myControls.clear();
  EraseBackground = false;
  UseFocusRing = false;
  if (Open)
    Open();
}

void ifkSplitter::Event_Paint(::Graphics&) {
  if (Style != 0)
    return;
  const CGRect bounds = getBounds(this);
  Graphics* window = getGraphics(this);
  if (!window || !Displayable(this))
    return;
  HIThemeSplitterDrawInfo info;
  info.version = 0;
  info.state =
      EnabledStatus(this) == ifkThemeState::Active ? kThemeStateActive : kThemeStateInactive;
  info.adornment = 0;
  const ScopedCGContext context(window);
  if (!context)
    return;
  HIThemeDrawPaneSplitter(&bounds, &info, context.get(), kHIThemeOrientationNormal);
}

QPoint ifkSplitter::spaceOrigin() const {
  // Where the coordinates the splitter is placed in begin on the screen.
  QWidget* window = Window();
  // Inside a container the divider's coordinates start at the container's corner, so its offset is
  // added to the origin of the outer window's space.
  if (auto* container = qobject_cast<ContainerControl*>(window)) {
    QWidget* outer = container->window();
    return RectControl::CoordinateSpaceOf(outer)->mapToGlobal(QPoint(0, 0)) +
           QPoint(container->Left(), container->Top());
  }
  return window ? RectControl::CoordinateSpaceOf(window)->mapToGlobal(QPoint(0, 0)) : QPoint();
}

bool ifkSplitter::Event_MouseDown(int x, int y) {
  const QPoint origin = spaceOrigin();
  // Stored so that mouse minus grab point gives the divider's position. With the space at screen x
  // 100, the divider at 200 and a press 3 pixels into it, lastX is 103; the mouse at 303 yields
  // 200, and at 323 yields 220.
  lastX = x + origin.x();
  lastY = y + origin.y();
  // A Position assignment leaves the earlier place in lastPosition; without this the first drag
  // step would apply that move to the widgets again.
  lastPosition = Position();
  return true;
}

void ifkSplitter::follow(QPoint global) {
  if (Direction == 0 || Direction == 1) {
    const bool across = Direction == 0;
    int32_t p = across ? global.x() - lastX : global.y() - lastY;
    if (p < Minimum)
      p = Minimum;
    const int32_t extent = across ? Width() : Height();
    // Here the divider's own extent counts: Maximum 400 and a width of 8 stop the near edge at
    // 392.
    if (Maximum >= 1 && p > Maximum - extent)
      p = Maximum - extent;
    if (p != (across ? Left() : Top()))
      Invalidate(true);
    if (across)
      Left(p);
    else
      Top(p);
  }
  if (Position() != lastPosition) {
    AdjustControls(Position() - lastPosition);
    // Widgets shift by the step, not by the distance since the press: going 200, 220, 225 passes
    // on 20 and then 5.
    lastPosition = Position();
  }
}

void ifkSplitter::Event_MouseDrag(int, int) {
  follow(QPoint(System::MouseX(), System::MouseY()));
  if (Dragging)
    Dragging();
}

void ifkSplitter::Event_MouseUp(int, int) {
  // A last step catches movement since the latest drag event; if there was none the difference is
  // 0 and the widgets stay.
  follow(QPoint(System::MouseX(), System::MouseY()));
  if (Dragged)
    Dragged();
}

void ifkSplitter::Event_MouseEnter() {
  MouseCursor(std::make_shared<::MouseCursor>(
      QCursor(Direction == 0 ? Qt::SplitHCursor : Qt::SplitVCursor)));
}
