/*
 * Sizes, places and paints a small status panel around one line of text. The Show overloads for a
 * window and a control work out a screen rectangle and pass it to the last one, which measures the
 * message, sets size and position and shows the panel. Painting relies on what that call left
 * behind: the clipped StatusMessage and cancelWidth_. A Cancel button therefore has to be offered
 * before Show, and closing the panel drops the offer.
 */
#include "app/ProgressDialog.h"

#include <utility>

#include "app/App.h"
#include "app/SharedWindow.h"
#include "app/menus/Captions.h"
#include "graphics/AdvancedGraphics.h"
#include "graphics/CoreGraphics.h"
#include "platform/carbon/MacWindows.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Screen.h"
#include "platform/framework/Text.h"
#include "thumbnails/HelperDecoder.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// The usable width of the screen holding the point, or of the main screen.
int usableWidthAt(float x, float y) {
  for (int i = 0; i < ScreenCount(); ++i) {
    const Screen s = ScreenAt(i);
    // Right and bottom edges are exclusive: with a screen 1920 wide at 0, x 1920 belongs to its
    // neighbour.
    if (x >= s.Left && x < s.Left + s.Width && y >= s.Top && y < s.Top + s.Height)
      return s.AvailableWidth;
  }
  return ScreenAt(0).AvailableWidth;
}

} // namespace

ProgressDialog::ProgressDialog() {
  setWindowFlag(Qt::Tool, true);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  Title("Untitled");
  Resizeable = false;
  BackColor = Color(0x11, 0x11, 0x11);
  HasBackColor = true;
  MinWidth(64);
  MinHeight(64);
  resize(300, 300);
}

ProgressDialog& ProgressDialog::Instance() {
  return SharedWindow<ProgressDialog>::Instance();
}

void ProgressDialog::Event_Open() {
  Style(2);
  Shadow(false);
  App::Instance().progressWindowOpen = true;
}

bool ProgressDialog::Event_CancelClose(bool) {
  App::Instance().progressWindowOpen = false;
  cancel_ = nullptr;
  return false;
}

void ProgressDialog::OfferCancel(std::function<void()> cancel) {
  cancel_ = std::move(cancel);
  // The button takes the mouse while the work it cancels waits.
  setProperty(HelperDecoder::kTakesInputWhileReading, bool(cancel_));
}

QRect ProgressDialog::CancelBounds() const {
  if (!cancel_ || cancelWidth_ <= 0)
    return {};
  const int h = Height();
  // At width 400, height 60 and cancelWidth_ 110 this is x 290, y 10, 90 by 40, which leaves 20
  // pixels free at the right end.
  return QRect(Width() - cancelWidth_, h / 6, cancelWidth_ - h / 3, h - h / 3);
}

bool ProgressDialog::Event_MouseDown(int x, int y) {
  if (!cancel_ || !CancelBounds().contains(x, y))
    return false;
  // Works on a copy, because the callback may close the panel and so empty cancel_ while it is
  // still running.
  const std::function<void()> cancel = cancel_;
  cancel();
  return true;
}

void ProgressDialog::Show(const std::string& message, Window* target) {
  if (target) {
    Show(message, static_cast<float>(target->Left()), static_cast<float>(target->Top()),
         static_cast<float>(target->Width()), static_cast<float>(target->Height()));
    return;
  }
  const Screen s = ScreenAt(isOnScreen());
  Show(message, static_cast<float>(s.Left), static_cast<float>(s.Top), static_cast<float>(s.Width),
       static_cast<float>(s.Height));
}

void ProgressDialog::Show(const std::string& message, RectControl* target) {
  if (!target)
    throw NilObjectException();
  const QPoint at = target->mapTo(target->window(), QPoint(0, 0));
  const auto* window = qobject_cast<const Window*>(target->window());
  const int left = at.x() + (window ? window->Left() : target->window()->x());
  const int top = at.y() + (window ? window->Top() : target->window()->y());
  Show(message, static_cast<float>(left), static_cast<float>(top),
       static_cast<float>(target->Width()), static_cast<float>(target->Height()));
}

void ProgressDialog::Show(const std::string& message, float left, float top, float width,
                          float height) {
  Picture surface(1, 1);
  ::Graphics& g = surface.graphics();
  g.TextFont = fontName_;
  g.TextSize = fontSize_;
  g.Bold = true;
  Height(SafeInt(2 * g.TextHeight()));
  cancelWidth_ = 0;
  if (cancel_) {
    // Measured at the button's smaller size, then the message's size is restored. The added
    // Height(), which has to be set by now, becomes padding and margin: a 50 pixel caption at
    // height 60 gives 110.
    const double size = g.TextSize;
    g.TextSize = fontSize_ * 0.6;
    cancelWidth_ = SafeInt(g.StringWidth(Captions::kCancel()) + Height());
    g.TextSize = size;
  }
  // No wider than the usable area of the screen under the rectangle: a longer
  // message is cut to that room as a caption is.
  const int room = usableWidthAt(left + width / 2, top + height / 2) - Height() - cancelWidth_;
  std::string shown = InterfaceKitSupport::ClipString(g, message, room);
  // Each round drops the last two characters and adds the ellipsis, a net loss of one: "Load…"
  // becomes "Loa…". It stops at one character even if that is still too wide.
  while (Len(shown) > 1 && g.StringWidth(shown) > room)
    shown = ::Left(shown, Len(shown) - 2) + "…";
  StatusMessage = shown;
  Width(SafeInt(g.StringWidth(shown) + Height() + cancelWidth_));
  g.Bold = false;
  // A panel wider than its target sticks out equally on both sides: 500 over 200 at left 300
  // starts at 150.
  Left(SafeInt((width - static_cast<float>(Width())) / 2 + left));
  Top(SafeInt((height - static_cast<float>(Height())) / 3 + top));
  // Shown without taking the activation from the window it lies over.
  show();
  raise();
  // The flag serves one Show. Without it the paint is done at once, since synchronous work would
  // hold back a queued update.
  if (std::exchange(paintWhileWaiting_, false))
    update();
  else
    UpdateNow();
}

void ProgressDialog::Event_CGPaint(CGContextRef context) {
  auto g = std::make_shared<AdvancedGraphics>(context);
  const float w = static_cast<float>(Width()), h = static_cast<float>(Height());
  // Cleared first, so that the corners outside the pill stay transparent and the translucent fill
  // does not build up over repeated paints.
  g->ClearRect(CoreGraphics::CGRectMake(0, 0, w, h));
  g->SetFillColor(Color(0x11, 0x11, 0x11), 0.8f);
  g->DrawRoundRect(CoreGraphics::CGRectMake(0, -h, w, h), h / 2, 0);
  if (SystemLibraries::IsFunctionAvailable("HIWindowInvalidateShadow", "Carbon"))
    PD_BIND("Carbon", HIWindowInvalidateShadow)(this);
}

void ProgressDialog::Event_Paint(::Graphics& g) {
  g.TextFont = fontName_;
  g.TextSize = fontSize_;
  g.Bold = false;
  const int x = SafeInt((Width() - cancelWidth_ - g.StringWidth(StatusMessage)) / 2);
  const int y = SafeInt((Height() - g.TextHeight()) / 2 + g.TextAscent());
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.DrawString(StatusMessage, x, y);
  // The same rectangle Event_MouseDown tests, so the drawn button and the clickable area agree.
  const QRect button = CancelBounds();
  if (button.isEmpty())
    return;
  // A white outlined pill with its caption, at the panel's end.
  g.ForeColor = Color(0xFF, 0xFF, 0xFF);
  g.DrawRoundRect(button.x(), button.y(), button.width(), button.height(), button.height(),
                  button.height());
  // The same factor as in Show; a larger one could outgrow the measured width.
  g.TextSize = fontSize_ * 0.6;
  const int cx = SafeInt(button.x() + (button.width() - g.StringWidth(Captions::kCancel())) / 2);
  const int cy = SafeInt(button.y() + (button.height() - g.TextHeight()) / 2 + g.TextAscent());
  g.DrawString(Captions::kCancel(), cx, cy);
}
