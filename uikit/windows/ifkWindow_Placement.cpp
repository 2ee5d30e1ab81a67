// Placement: the saved frame, the screen a window is on, the fitting onto
// that screen, the resize about an anchor and the window transitions.
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "platform/carbon/MacWindows.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"
#include "uikit/windows/ifkWindow.h"

namespace {

// The title bar above the content, as the fitting counts it. A toolbar lies
// inside the content here, not in the frame above it.
constexpr int kTitleBar = 23;

int whole(double v) {
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

} // namespace

std::string ifkWindow::Dimensions() const {
  return std::to_string(Left()) + " " + std::to_string(Top()) + " " + std::to_string(Width()) +
         " " + std::to_string(Height());
}

void ifkWindow::Dimensions(const std::string& frame) {
  if (Trim(frame).empty())
    return;
  const std::vector<std::string> fields = Split(frame, " ");
  auto field = [&fields](size_t i) { return i < fields.size() ? whole(Val(fields[i])) : 0; };
  const int left = field(0), top = field(1), width = field(2), height = field(3);
  if (width > MinWidth() && width < MaxWidth())
    Width(width);
  if (height > MinHeight() && height < MaxHeight())
    Height(height);
  Top(top);
  Left(left);
  fitOnScreen(false);
  EnsureIsOnScreen(isOnScreen());
  fitOnScreen(true);
}

void ifkWindow::FitOnScreen() {
  fitOnScreen(false);
  fitOnScreen(true);
}

void ifkWindow::fitOnScreen(bool position) {
  if (!PlacementAllowed() || FullScreen())
    return;
  // The frame as the window manager draws it once the window is shown;
  // before that a title bar only.
  QMargins frame(0, kTitleBar, 0, 0);
  const QRect outer = frameGeometry(), inner = geometry();
  if (isVisible() && outer != inner)
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom());
  // At the next start EnsureIsOnScreen counts kTitleBar above the content
  // before the manager's frame is known: a window fitted closer to the top
  // would count as off its screen then, and move.
  frame.setTop(std::max(frame.top(), kTitleBar));
  const Screen s = ScreenAt(isOnScreen());
  const QRect area = QRect(s.AvailableLeft, s.AvailableTop, s.AvailableWidth, s.AvailableHeight)
                         .marginsRemoved(frame);
  if (!position) {
    // A frame saved on a larger screen keeps as much of its size as fits.
    if (Width() > area.width())
      Width(std::max(MinWidth(), area.width()));
    if (Height() > area.height())
      Height(std::max(MinHeight(), area.height()));
    return;
  }
  // Wholly inside the usable area; a window larger still keeps its title bar
  // and its left edge there.
  const int left = std::max(area.left(), std::min(Left(), area.right() + 1 - Width()));
  const int top = std::max(area.top(), std::min(Top(), area.bottom() + 1 - Height()));
  if (top != Top())
    Top(top);
  if (left != Left())
    Left(left);
}

int32_t ifkWindow::isOnScreen() {
  if (PlacementAllowed())
    return InterfaceKitSupport::isOnScreen(this);
  // Without placement the platform alone knows where the window is.
  const QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
  if (!screen)
    return 0;
  const QRect g = screen->geometry();
  for (int i = 0; i < ScreenCount(); ++i) {
    const Screen s = ScreenAt(i);
    if (s.Left == g.x() && s.Top == g.y() && s.Width == g.width() && s.Height == g.height())
      return i;
  }
  return 0;
}

void ifkWindow::EnsureIsOnScreen(int32_t screen) {
  if (!PlacementAllowed())
    return;
  if (screen == -1)
    screen = isOnScreen();
  if (FullScreen())
    return;
  const int frameTop = Top() - kTitleBar;
  const int middle = whole(Left() + Width() / 2.0);
  const Screen s = ScreenAt(screen);
  const bool off = frameTop < s.AvailableTop || frameTop > s.AvailableTop + s.AvailableHeight ||
                   middle < s.AvailableLeft || middle > s.AvailableLeft + s.AvailableWidth;
  if (!off)
    return;
  const int height = Height();
  const int newLeft = whole(s.AvailableLeft + (s.AvailableWidth - Width()) / 2.0);
  const int newFrameTop = whole(s.AvailableTop + (s.AvailableHeight - Height() - kTitleBar) / 3.0);
  Animate(kWindowSlideTransitionEffect, kWindowMoveTransitionAction, newFrameTop, newLeft, Width(),
          Height() + kTitleBar);
  Left(newLeft);
  Top(newFrameTop + kTitleBar);
  Height(height);
}

void ifkWindow::SmoothResize(int32_t width, int32_t height, int32_t anchor) {
  if (!PlacementAllowed()) {
    Width(width);
    Height(height);
    Refresh(true);
    return;
  }
  QDRect frame{};
  GetWindowBounds(this, kWindowStructureRgn, &frame);
  const int t = Top(), l = Left(), W = Width(), H = Height();
  const double dw = width - W, dh = height - H;
  double T = frame.top, L = frame.left, B = frame.bottom, R = frame.right;
  double newTop = t, newLeft = l;
  switch (anchor) {
  case 0:
    B += dh, R += dw;
    break;
  case 1:
    L -= dw, B += dh, newLeft = l - dw;
    break;
  case 2:
    T -= dh, R += dw, newTop = t - dh;
    break;
  case 3:
    T -= dh, L -= dw, newTop = t - dh, newLeft = l - dw;
    break;
  case 4:
    L -= dw / 2, R += dw / 2, B += dh, newLeft = l - dw / 2;
    break;
  case 5:
    T -= dh / 2, B += dh / 2, R += dw, newTop = t - dh / 2;
    break;
  case 6:
    T -= dh, L -= dw / 2, R += dw / 2, newTop = t - dh, newLeft = l - dw / 2;
    break;
  case 7:
    T -= dh / 2, B += dh / 2, L -= dw, newTop = t - dh / 2, newLeft = l - dw;
    break;
  case 8: {
    newTop = whole((t + H / 2.0) - height / 2.0);
    newLeft = whole((l + W / 2.0) - width / 2.0);
    const Screen main = ScreenAt(0);
    if (newTop - 30 < main.AvailableTop)
      newTop = main.AvailableTop + 30;
    if (newLeft < main.AvailableLeft)
      newLeft = main.AvailableLeft;
    T = newTop, L = newLeft, B = newTop + height, R = newLeft + width;
    break;
  }
  default:
    break;
  }
  auto edge = [](double v) { return static_cast<SInt16>(std::clamp(whole(v), -32768, 32767)); };
  const QDRect target{edge(T), edge(L), edge(B), edge(R)};
  TransitionWindow(this, kWindowSlideTransitionEffect, kWindowResizeTransitionAction, &target);
  Top(whole(newTop));
  Left(whole(newLeft));
  Width(width);
  Height(height);
  Refresh(true);
}

void ifkWindow::Animate(int32_t effect, int32_t action, int32_t top, int32_t left, int32_t width,
                        int32_t height) {
  auto edge = [](long v) { return static_cast<SInt16>(std::clamp<long>(v, -32768, 32767)); };
  const QDRect r{edge(top), edge(left), edge(long(top) + height), edge(long(left) + width)};
  const OSStatus status = TransitionWindow(this, static_cast<WindowTransitionEffect>(effect),
                                           static_cast<WindowTransitionAction>(action), &r);
  if (status != noErr)
    MsgBox(std::to_string(status));
}
