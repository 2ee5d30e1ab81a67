// The program's one status panel: a borderless, translucent pill with one
// line of large white text, shown over a window, a control or a rectangle of
// the screen while synchronous work runs, painted before Show returns (or,
// when asked, in the event loop the work waits in) and closed by the caller.
// Work that can be given up offers a Cancel button at its end (Escape and
// Ctrl+. press it while the work waits). App.progressWindowOpen is true while
// an instance exists. One shared instance (Instance); GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/RectControl.h"
#include "uikit/windows/ifkWindow.h"

class ProgressDialog : public ifkWindow {
  Q_OBJECT
public:
  ProgressDialog();

  // The shared instance, made (and opened, hidden) when none exists.
  static ProgressDialog& Instance();

  std::string StatusMessage;

  // Over the window's content; over the screen the panel lies on for nil.
  void Show(const std::string& message, Window* target);
  // Over the control's rectangle on the screen; nil raises NilObjectException.
  void Show(const std::string& message, RectControl* target);
  // Over the rectangle, in screen pixels: centred across, a third of the
  // free height above the panel.
  void Show(const std::string& message, float left, float top, float width, float height);
  // The next Show leaves the panel's paint to the event loop its work waits
  // in (a read in a helper process), so that the panel comes up while the
  // work goes on rather than before it starts.
  void PaintWhileWaiting() { paintWhileWaiting_ = true; }
  // The next Show offers a Cancel that calls cancel, until the panel closes.
  void OfferCancel(std::function<void()> cancel);
  bool CancelOffered() const { return bool(cancel_); }
  // The Cancel button's rectangle, in window pixels; empty when none is offered.
  QRect CancelBounds() const;

protected:
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_CGPaint(CGContextRef context) override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;

private:
  // The message's font, kept from Show for the paint.
  std::string fontName_ = "Lucida Grande";
  double fontSize_ = 24;
  std::function<void()> cancel_;
  // The Cancel's width with its margin, while one is offered.
  int cancelWidth_ = 0;
  bool paintWhileWaiting_ = false;
};
