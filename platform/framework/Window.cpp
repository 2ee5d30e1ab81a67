#include "platform/framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <vector>

#include "platform/framework/Graphics.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuItem.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"
#include "platform/framework/WindowManager.h"

namespace {

bool gAppQuitting = false;
// How long UpdateNow waits for a window just shown to reach the screen.
constexpr qint64 kExposeWaitMs = 2000;
int gPlacementForTesting = -1;
QPointer<Window> gLastActivated;
QPointer<QWidget> gFloatingOwner;

bool isControl(const QObject* o) {
  const auto* w = qobject_cast<const QWidget*>(o);
  if (!w || w->isWindow())
    return false;
  if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w))
    return false;
  return !w->objectName().startsWith("qt_");
}

} // namespace

Window::Window(QWidget* parent) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  applySizeLimits();
}

Window::~Window() = default;

int Window::Left() const {
  if (!PlacementAllowed() && hasLeft_)
    return left_;
  return geometry().x();
}

int Window::Top() const {
  if (!PlacementAllowed() && hasTop_)
    return top_;
  return geometry().y();
}

void Window::placeContent(int left, int top, int w, int h) {
  if (PlacementAllowed()) {
    setGeometry(left, top, std::max(w, 0), std::max(h, 0));
  } else {
    resize(std::max(w, 0), std::max(h, 0));
  }
}

void Window::Left(int v) {
  left_ = v;
  hasLeft_ = true;
  placeContent(v, geometry().y(), width(), height());
}

void Window::Top(int v) {
  top_ = v;
  hasTop_ = true;
  placeContent(geometry().x(), v, width(), height());
}

void Window::Width(int v) {
  resize(std::max(v, 0), height());
}
void Window::Height(int v) {
  resize(width(), std::max(v, 0));
}

void Window::Title(const std::string& text) {
  title_ = text;
  // The placeholder lets the modified mark show.
  setWindowTitle(ReadableQString(text) + "[*]");
}

void Window::applySizeLimits() {
  setMinimumSize(std::max(minWidth_, 0), std::max(minHeight_, 0));
  setMaximumSize(std::clamp(maxWidth_, 0, QWIDGETSIZE_MAX),
                 std::clamp(maxHeight_, 0, QWIDGETSIZE_MAX));
}

void Window::MinWidth(int v) {
  minWidth_ = v;
  applySizeLimits();
}
void Window::MinHeight(int v) {
  minHeight_ = v;
  applySizeLimits();
}
void Window::MaxWidth(int v) {
  maxWidth_ = v;
  applySizeLimits();
}
void Window::MaxHeight(int v) {
  maxHeight_ = v;
  applySizeLimits();
}

void Window::applyButtons() {
  const bool wasVisible = isVisible();
  const bool custom = !(closeButton_ && minimizeButton_ && maximizeButton_);
  Qt::WindowFlags f = windowFlags();
  f.setFlag(Qt::CustomizeWindowHint, custom);
  f.setFlag(Qt::WindowTitleHint, true);
  f.setFlag(Qt::WindowSystemMenuHint, true);
  f.setFlag(Qt::WindowCloseButtonHint, closeButton_);
  f.setFlag(Qt::WindowMinimizeButtonHint, minimizeButton_);
  f.setFlag(Qt::WindowMaximizeButtonHint, maximizeButton_);
  if (f == windowFlags())
    return;
  setWindowFlags(f);
  if (wasVisible)
    show();
}

void Window::CloseButton(bool on) {
  closeButton_ = on;
  applyButtons();
}
void Window::MinimizeButton(bool on) {
  minimizeButton_ = on;
  applyButtons();
}
void Window::MaximizeButton(bool on) {
  maximizeButton_ = on;
  applyButtons();
}

void Window::FullScreen(bool on) {
  if (on == isFullScreen())
    return;
  if (on)
    showFullScreen();
  else
    showNormal();
}

void Window::Show() {
  // A minimised window comes back as it was (maximised or full screen kept).
  if (windowState() & Qt::WindowMinimized)
    setWindowState(windowState() & ~Qt::WindowMinimized);
  // One on another desktop comes to the user's, before it is activated there.
  WindowManager::BringToCurrentDesktop(*this);
  show();
  raise();
  activateWindow();
  // A dialog that holds this window (a sheet of it, or one of the whole
  // program) comes forward with it and keeps the keys.
  if (QWidget* modal = QApplication::activeModalWidget();
      modal && modal != this && modal->isVisible() &&
      (modal->windowModality() == Qt::ApplicationModal ||
       (modal->parentWidget() && modal->parentWidget()->window() == this))) {
    modal->raise();
    modal->activateWindow();
  }
}

void Window::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  Show();
  if (closed_ || !isVisible())
    return;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}

void Window::Minimize() {
  setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}
void Window::Maximize() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}
void Window::Restore() {
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void Window::Refresh(bool) {
  update();
}
void Window::RefreshRect(int x, int y, int w, int h, bool) {
  update(x, y, w, h);
}
void Window::UpdateNow() {
  // A window just shown is on the screen once the display server has mapped it.
  if (isVisible() && windowHandle() && !windowHandle()->isExposed()) {
    QElapsedTimer waited;
    waited.start();
    while (!windowHandle()->isExposed() && waited.elapsed() < kExposeWaitMs)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
  repaint();
}

int Window::ControlCount() const {
  return static_cast<int>(std::count_if(children().begin(), children().end(), isControl));
}

QWidget* Window::Control(int index) const {
  if (index < 0)
    return nullptr;
  for (QObject* o : children())
    if (isControl(o) && index-- == 0)
      return static_cast<QWidget*>(o);
  return nullptr;
}

QWidget* Window::Focus() const {
  QWidget* f = focusWidget();
  return f && f != this && isAncestorOf(f) ? f : nullptr;
}

void Window::AddMenuHandler(const std::string& name, MenuHandler handler) {
  if (handler)
    menuHandlers_[name] = std::move(handler);
  else
    menuHandlers_.erase(name);
}

bool Window::HandleMenuItem(MenuItem& item) {
  auto it = menuHandlers_.find(item.Name);
  if (it == menuHandlers_.end())
    return false;
  const MenuHandler handler = it->second; // the handler may replace itself
  return handler(item);
}

namespace {

std::vector<std::function<void()>>& releases() {
  static std::vector<std::function<void()>> r;
  return r;
}

} // namespace

void ReleaseSharedWindows() {
  // A release may register another (a keeper first used as one ends): the list may grow.
  for (size_t i = 0; i < releases().size(); ++i)
    releases()[i]();
}

void AddSharedWindowRelease(std::function<void()> release) {
  releases().push_back(std::move(release));
}

void Window::SetAppQuitting(bool quitting) {
  gAppQuitting = quitting;
}
bool Window::AppQuitting() {
  return gAppQuitting;
}

bool Window::PlacementAllowed() {
  if (gPlacementForTesting >= 0)
    return gPlacementForTesting != 0;
  return !QGuiApplication::platformName().startsWith("wayland");
}

void Window::SetPlacementAllowedForTesting(int allowed) {
  gPlacementForTesting = allowed;
}

Window* Window::LastActivated() {
  return gLastActivated && gLastActivated->isVisible() ? gLastActivated.data() : nullptr;
}

void Window::FloatingOwner(QWidget* owner) {
  gFloatingOwner = owner;
}

QWidget* Window::FloatingOwner() {
  return gFloatingOwner;
}

void Window::floatOverOwner() {
  QWidget* owner = gFloatingOwner;
  if (windowType() != Qt::Tool || parentWidget() || !owner || owner == this)
    return;
  // Set at each show: a change of the window's flags makes a new native window.
  winId();
  owner->window()->winId();
  if (windowHandle() && owner->window()->windowHandle())
    windowHandle()->setTransientParent(owner->window()->windowHandle());
  // A full-screen window covers its screen from the corner; no title bar above it.
  if (shownOnce_ || hasLeft_ || hasTop_ || !PlacementAllowed() ||
      (windowState() & Qt::WindowFullScreen))
    return;
  // The content's rectangle, as Left and Top read it, with room for a title
  // bar as high as the owner's.
  const QWidget* main = owner->window();
  const int titleBar = std::max(0, main->geometry().top() - main->frameGeometry().top());
  QRect at(QPoint(0, 0), size());
  at.moveCenter(main->geometry().center());
  if (const QScreen* screen = main->screen()) {
    const QRect area = screen->availableGeometry().adjusted(0, titleBar, 0, 0);
    at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
    at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
  }
  setGeometry(at);
}

void Window::OpenNow() {
  if (opened_)
    return;
  opened_ = true;
  handleOpen();
}

void Window::setVisible(bool visible) {
  if (visible) {
    OpenNow();
    if (!isVisible()) {
      floatOverOwner();
      if (windowType() == Qt::Tool && !minimizeButton_ && !maximizeButton_)
        WindowManager::AskForToolbarType(*this);
    }
    shownOnce_ = true;
  }
  QMainWindow::setVisible(visible);
  if (!visible && modalLoop_)
    modalLoop_->quit();
}

void Window::closeEvent(QCloseEvent* e) {
  if (closed_) {
    e->accept();
    return;
  }
  if (handleCancelClose(AppQuitting())) {
    e->ignore();
    return;
  }
  closed_ = true;
  handleClose();
  e->accept();
  if (modalLoop_)
    modalLoop_->quit();
}

void Window::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      gLastActivated = this;
      handleActivate();
    } else {
      handleDeactivate();
    }
  } else if (e->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates now = windowState();
    const Qt::WindowStates before = lastState_;
    lastState_ = now;
    if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
      handleMinimize();
    else if ((now & Qt::WindowMaximized) && !(now & Qt::WindowMinimized) &&
             !(before & Qt::WindowMaximized))
      handleMaximize();
    else if (!(now & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
             (before & (Qt::WindowMinimized | Qt::WindowMaximized)))
      handleRestore();
  }
}

void Window::paintEvent(QPaintEvent*) {
  // The window's Graphics draws into a back buffer, so that contexts lent
  // on the window's port during the paint draw into the same pixels in call order.
  const qreal dpr = devicePixelRatioF();
  QImage buffer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
  buffer.setDevicePixelRatio(dpr);
  if (testAttribute(Qt::WA_TranslucentBackground))
    buffer.fill(Qt::transparent);
  else if (HasBackColor)
    buffer.fill(QColor(BackColor.Red, BackColor.Green, BackColor.Blue));
  else
    buffer.fill(palette().color(QPalette::Window));
  {
    QPainter bp(&buffer);
    ::Graphics g(bp, width(), height());
    paintGraphics_ = &g;
    try {
      handlePaint(g);
    } catch (...) {
      paintGraphics_ = nullptr;
      throw;
    }
    paintGraphics_ = nullptr;
  }
  QPainter wp(this);
  wp.setCompositionMode(QPainter::CompositionMode_Source);
  wp.drawImage(0, 0, buffer);
}

void Window::mousePressEvent(QMouseEvent* e) {
  const QPoint g = e->globalPosition().toPoint();
  System::MouseEventPosition at(g.x(), g.y());
  const QPoint p = e->position().toPoint();
  pressTaken_ = handleMouseDown(p.x(), p.y());
  e->setAccepted(pressTaken_);
}

void Window::mouseMoveEvent(QMouseEvent* e) {
  if (!pressTaken_ || e->buttons() == Qt::NoButton) {
    e->ignore();
    return;
  }
  const QPoint g = e->globalPosition().toPoint();
  System::MouseEventPosition at(g.x(), g.y());
  const QPoint p = e->position().toPoint();
  handleMouseDrag(p.x(), p.y());
}

void Window::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressTaken_) {
    e->ignore();
    return;
  }
  pressTaken_ = false;
  const QPoint g = e->globalPosition().toPoint();
  System::MouseEventPosition at(g.x(), g.y());
  const QPoint p = e->position().toPoint();
  handleMouseUp(p.x(), p.y());
}

void Window::keyPressEvent(QKeyEvent* e) {
  const std::string key = Keyboard::KeyText(*e);
  Keyboard::EventModifiers held(e->modifiers());
  if (key.empty() || !Event_KeyDown(key))
    QMainWindow::keyPressEvent(e);
}

void Window::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (e->spontaneous())
    handleResizing();
  handleResized();
}

void Window::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  Event_Moved();
}
