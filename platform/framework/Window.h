// The framework's window over QMainWindow. Left, Top, Width and Height are
// the content area in global pixels (origin at the top left of the main
// screen); the frame the window manager adds lies outside it. A window's
// events are protected virtuals named Event_<event>; a kit class between the
// framework and a program window does its own work in the handle<event>
// layer, whose default raises the event. GUI thread only.
#pragma once

#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

#include "platform/framework/Color.h"
#include "platform/framework/Object.h"

class Graphics;
class MenuItem;

class Window : public QMainWindow {
  Q_OBJECT
public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // Content area. Setting one moves or sizes the content; where the platform
  // forbids placing windows, Left and Top are remembered and read back
  // instead of applied.
  int Left() const;
  int Top() const;
  int Width() const { return width(); }
  int Height() const { return height(); }
  void Left(int v);
  void Top(int v);
  void Width(int v);
  void Height(int v);

  std::string Title() const { return title_; }
  void Title(const std::string& text);

  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  void MinWidth(int v);
  void MinHeight(int v);
  void MaxWidth(int v);
  void MaxHeight(int v);

  bool CloseButton() const { return closeButton_; }
  bool MinimizeButton() const { return minimizeButton_; }
  bool MaximizeButton() const { return maximizeButton_; }
  void CloseButton(bool on);
  void MinimizeButton(bool on);
  void MaximizeButton(bool on);
  // Whether the user may resize the window.
  bool Resizeable = true;

  bool FullScreen() const { return isFullScreen(); }
  void FullScreen(bool on);

  // The content's background; without HasBackColor the palette's window colour.
  Color BackColor;
  bool HasBackColor = false;

  bool Visible() const { return isVisible(); }
  // Shows the window un-minimised, in front of the others and active; a
  // dialog up over it stays in front of it, with the keys.
  void Show();
  // Shows the window application-modal and returns once it has closed or
  // been hidden.
  void ShowModal();
  void Hide() { hide(); }
  // Asks the window to close (CancelClose may keep it open).
  void Close() { close(); }
  void Minimize();
  void Maximize();
  void Restore();
  // Repaints the whole content (or a rectangle of it) at the next paint.
  void Refresh(bool eraseBackground = true);
  void RefreshRect(int x, int y, int w, int h, bool eraseBackground = true);
  // Paints what waits to be painted, now; a window just shown is first
  // waited for until it is on the screen.
  void UpdateNow();

  // The controls the window holds directly, in the order they were made.
  int ControlCount() const;
  QWidget* Control(int index) const;
  // The control with the keyboard focus; nil when none.
  QWidget* Focus() const;

  // The window's own Graphics: only while the window paints; nil otherwise.
  ::Graphics* Graphics() const { return paintGraphics_; }
  // Whether the window has opened (its Open event ran) and has closed.
  bool IsOpen() const { return opened_; }
  bool IsClosed() const { return closed_; }

  // Menu handlers bound by item name; a later one replaces an earlier one.
  using MenuHandler = std::function<bool(MenuItem& item)>;
  void AddMenuHandler(const std::string& name, MenuHandler handler);
  // Offers the item to the handler of its name; false when none took it.
  bool HandleMenuItem(MenuItem& item);
  // The window's enabling pass of a menu update.
  void RunEnableMenuItems() { handleEnableMenuItems(); }

  // Set while the application quits: closes then pass it to CancelClose.
  static void SetAppQuitting(bool quitting);
  static bool AppQuitting();
  // False where windows cannot be placed (Wayland); tests set it: 1 allowed,
  // 0 forbidden, -1 as the platform says.
  static bool PlacementAllowed();
  static void SetPlacementAllowedForTesting(int allowed);
  // The window last activated while it is still shown; nil when none.
  static Window* LastActivated();
  // The window that utility windows (Qt::Tool) without a parent widget stay
  // above, as windows transient for it, and open near on its screen when
  // nothing has placed them yet: the main window. Nil for none.
  static void FloatingOwner(QWidget* owner);
  static QWidget* FloatingOwner();

  // Opens the window's events: run by the first Show (tests of windows that
  // are never shown call it themselves).
  void OpenNow();
  void setVisible(bool visible) override;

protected:
  // The framework's events.
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual void Event_Minimize() {}
  virtual void Event_Maximize() {}
  virtual void Event_Restore() {}
  virtual void Event_EnableMenuItems() {}
  virtual void Event_Paint(::Graphics& /*g*/) {}
  // True takes the press: the drags and the release then follow.
  virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }
  virtual void Event_MouseDrag(int /*x*/, int /*y*/) {}
  virtual void Event_MouseUp(int /*x*/, int /*y*/) {}
  // A key that no control of the window took (Keyboard::KeyText); true takes it.
  virtual bool Event_KeyDown(const std::string& /*key*/) { return false; }
  virtual void Event_Resized() {}
  virtual void Event_Resizing() {}
  virtual void Event_Moved() {}

  // The kit layer: a kit class overrides these to work around an event.
  virtual void handleOpen() { Event_Open(); }
  virtual void handleClose() { Event_Close(); }
  virtual bool handleCancelClose(bool appQuitting) { return Event_CancelClose(appQuitting); }
  virtual void handleActivate() { Event_Activate(); }
  virtual void handleDeactivate() { Event_Deactivate(); }
  virtual void handleMinimize() { Event_Minimize(); }
  virtual void handleMaximize() { Event_Maximize(); }
  virtual void handleRestore() { Event_Restore(); }
  virtual void handleEnableMenuItems() { Event_EnableMenuItems(); }
  virtual void handlePaint(::Graphics& g) { Event_Paint(g); }
  virtual bool handleMouseDown(int x, int y) { return Event_MouseDown(x, y); }
  virtual void handleMouseDrag(int x, int y) { Event_MouseDrag(x, y); }
  virtual void handleMouseUp(int x, int y) { Event_MouseUp(x, y); }
  virtual void handleResized() { Event_Resized(); }
  virtual void handleResizing() { Event_Resizing(); }

  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

private:
  void applySizeLimits();
  void applyButtons();
  // Makes a utility window transient for the floating owner and, on its first
  // show when nothing placed it, puts it over the owner's middle.
  void floatOverOwner();
  void placeContent(int left, int top, int width, int height);

  std::string title_;
  int minWidth_ = 64;
  int minHeight_ = 64;
  int maxWidth_ = 32000;
  int maxHeight_ = 32000;
  bool closeButton_ = true;
  bool minimizeButton_ = true;
  bool maximizeButton_ = true;
  bool opened_ = false;
  bool closed_ = false;
  bool pressTaken_ = false;
  bool hasLeft_ = false;
  bool hasTop_ = false;
  bool shownOnce_ = false;
  int left_ = 0;
  int top_ = 0;
  Qt::WindowStates lastState_ = Qt::WindowNoState;
  ::Graphics* paintGraphics_ = nullptr;
  QPointer<QEventLoop> modalLoop_;
  std::map<std::string, MenuHandler> menuHandlers_;
};

// The windows kept in a static (a class's one instance, the open windows of
// a kind) are dropped by ReleaseSharedWindows, which the program and the
// tests call before the application object goes: a widget destroyed after
// it crashes.
void ReleaseSharedWindows();
// Registers how to drop one keeper's windows (once per keeper).
void AddSharedWindowRelease(std::function<void()> release);

// A Tag (of a menu item, a list row) that names a window without keeping it:
// Target reads nil once the window is gone.
class WindowTag : public Object {
public:
  explicit WindowTag(Window* window) : Target(window) {}
  QPointer<Window> Target;
};
