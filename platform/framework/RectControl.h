// The framework's RectControl: a control with a rectangle in its window and
// the framework's events, which subclasses handle as Event_ hooks. Mouse
// coordinates are the control's own; a MouseDown answered false gets no drag
// or release; a right press is the contextual click. Keys arrive as the
// framework's key texts and are passed on to the window unless a handler
// answers true. A control that is not Enabled, or lies inside one that is
// not, takes no mouse, key, wheel or focus input and draws disabled.
// Only the GUI thread may touch a control.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "platform/framework/Graphics.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/MouseCursor.h"

class QPainter;

class RectControl : public QWidget {
  Q_OBJECT
public:
  explicit RectControl(QWidget* parent = nullptr);
  ~RectControl() override;

  // Where the control lies, in the coordinates of its Window (Left, Top) and its size.
  int Left() const;
  void Left(int x);
  int Top() const;
  void Top(int y);
  int Width() const { return width(); }
  void Width(int w);
  int Height() const { return height(); }
  void Height(int h);

  // The control's own setting; isEnabled() also reads its containers.
  bool Enabled() const { return enabled_; }
  // Redraws the control and whatever it holds.
  void Enabled(bool on);
  bool Visible() const { return !isHidden(); }
  void Visible(bool on) { setVisible(on); }
  std::string HelpTag() const { return helpTag_; }
  void HelpTag(const std::string& tag);
  // Shown while the mouse is over the control; nil shows the window's cursor.
  MouseCursorRef MouseCursor() const { return cursor_; }
  void MouseCursor(const MouseCursorRef& cursor);
  // Whether the control takes the keyboard focus, and the Tab key while it has it.
  void AcceptFocus(bool on);
  bool AcceptFocus() const { return focusPolicy() != Qt::NoFocus; }
  bool AcceptTabs = false;
  // The framework's own focus ring is never drawn here: controls draw their own.
  bool UseFocusRing = true;
  // The framework's focus ring, just inside r (in the painter's coordinates).
  static void DrawFocusRing(QPainter& p, const QRect& r, const QPalette& palette);
  // The framework's wish to clear the control before each paint. Qt paints
  // what lies below a control before the control paints, whatever it says.
  bool EraseBackground = true;

  // The window or container the control's Left and Top are measured in: the
  // nearest enclosing container control, else the top-level window.
  QWidget* Window() const;
  // Whether the control's window is the active one.
  bool Active() const;
  // The current press is a contextual (right) click.
  bool IsContextualClick() const { return contextual_; }
  // Whether the control has opened (its Event_Open has run).
  bool IsOpen() const { return opened_; }
  // Runs Event_Open when it has not run yet: a container opens its controls
  // when it is built, shown or not.
  void EnsureOpen();

  // Asks for a repaint (the erase flag is the framework's; Qt repaints alike).
  void Invalidate(bool erase = true);
  // Repaints at once.
  void Refresh();
  // Repaints the control's whole window at once.
  void UpdateWindowNow();

  // The control's own drawing context while it paints (control coordinates); null otherwise.
  ::Graphics* graphics() { return paintGraphics_ ? &*paintGraphics_ : nullptr; }
  // While the control paints: a context whose coordinates put the control's
  // top-left corner at (x, y) and that spans width by height, drawing into
  // this control (the window's drawing as far as the control shows it);
  // null outside a paint.
  ::Graphics* WindowGraphics(int x, int y, int width, int height);

  // The rectangle of a widget measured in the space the framework measures
  // controls in: the content of the window (a main window's central widget)
  // or the inside of a container control.
  static QWidget* CoordinateSpaceOf(QWidget* windowOrContainer);

protected:
  // The framework's events. Open runs once, before the control first shows or paints.
  virtual void Event_Open() {}
  virtual void Event_Paint(::Graphics&) {}
  virtual bool Event_MouseDown(int, int) { return false; }
  virtual void Event_MouseDrag(int, int) {}
  virtual void Event_MouseUp(int, int) {}
  virtual void Event_MouseMove(int, int) {}
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}
  virtual bool Event_KeyDown(const std::string&) { return false; }
  virtual void Event_GotFocus() {}
  virtual void Event_LostFocus() {}
  // A contextual click the MouseDown did not take: base gets the entries to
  // show; true with entries pops them up and hands the choice to ContextualMenuAction.
  virtual bool Event_ConstructContextualMenu(MenuItem&, int, int) { return false; }
  virtual bool Event_ContextualMenuAction(const MenuItemRef&) { return false; }
  virtual void Event_Moved() {}
  virtual void Event_Resized() {}

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void changeEvent(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  QPoint fromWindow(QPoint p) const;

  bool enabled_ = true;
  bool opened_ = false;
  bool opening_ = false;
  bool tracking_ = false;
  bool contextual_ = false;
  std::string helpTag_;
  MouseCursorRef cursor_;
  // Live only during a paint; kept in place so that their addresses stay put.
  std::optional<::Graphics> paintGraphics_;
  std::optional<::Graphics> windowGraphics_;
};
