#include "platform/framework/RectControl.h"

#include <QContextMenuEvent>
#include <QMainWindow>
#include <QPainter>

#include "platform/framework/ContainerControl.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/System.h"

RectControl::RectControl(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

RectControl::~RectControl() = default;

QWidget* RectControl::CoordinateSpaceOf(QWidget* w) {
  if (auto* main = qobject_cast<QMainWindow*>(w))
    if (main->centralWidget())
      return main->centralWidget();
  return w;
}

QWidget* RectControl::Window() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<ContainerControl*>(p))
      return p;
    if (p->isWindow())
      return p;
  }
  return nullptr;
}

QPoint RectControl::fromWindow(QPoint p) const {
  QWidget* space = Window() ? CoordinateSpaceOf(Window()) : nullptr;
  if (!space || !parentWidget() || space == parentWidget())
    return p;
  return parentWidget()->mapFrom(space, p);
}

int RectControl::Left() const {
  QWidget* space = Window() ? CoordinateSpaceOf(Window()) : nullptr;
  return space && space != parentWidget() && parentWidget()
             ? parentWidget()->mapTo(space, pos()).x()
             : x();
}

int RectControl::Top() const {
  QWidget* space = Window() ? CoordinateSpaceOf(Window()) : nullptr;
  return space && space != parentWidget() && parentWidget()
             ? parentWidget()->mapTo(space, pos()).y()
             : y();
}

void RectControl::Left(int v) {
  move(fromWindow(QPoint(v, Top())).x(), y());
}

void RectControl::Top(int v) {
  move(x(), fromWindow(QPoint(Left(), v)).y());
}

void RectControl::Width(int w) {
  resize(std::max(0, w), height());
}

void RectControl::Height(int h) {
  resize(width(), std::max(0, h));
}

void RectControl::Enabled(bool on) {
  enabled_ = on;
  setEnabled(on);
  update();
}

void RectControl::HelpTag(const std::string& tag) {
  helpTag_ = tag;
  setToolTip(QString::fromStdString(tag));
}

void RectControl::MouseCursor(const MouseCursorRef& c) {
  cursor_ = c;
  if (c)
    setCursor(c->Cursor);
  else
    unsetCursor();
}

void RectControl::AcceptFocus(bool on) {
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

bool RectControl::Active() const {
  return window() && window()->isActiveWindow();
}

void RectControl::Invalidate(bool) {
  update();
}

void RectControl::Refresh() {
  repaint();
}

void RectControl::UpdateWindowNow() {
  if (window())
    window()->repaint();
}

::Graphics* RectControl::WindowGraphics(int x, int y, int w, int h) {
  if (!paintGraphics_)
    return nullptr;
  if (!windowGraphics_)
    windowGraphics_.emplace(::Graphics::ClipTag{}, *paintGraphics_, QPointF(-x, -y),
                            QRectF(0, 0, std::max(0, w), std::max(0, h)));
  return &*windowGraphics_;
}

void RectControl::EnsureOpen() {
  if (opened_ || opening_)
    return;
  opening_ = true;
  Event_Open();
  opening_ = false;
  opened_ = true;
}

bool RectControl::event(QEvent* e) {
  // Faces draw their window's activation, which Qt repaints only where the
  // palette differs.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
    update();
  // With AcceptTabs the Tab key belongs to the control, which moves the focus itself.
  if (AcceptTabs && isEnabled() && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(k);
      k->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

void RectControl::showEvent(QShowEvent* e) {
  EnsureOpen();
  QWidget::showEvent(e);
}

void RectControl::paintEvent(QPaintEvent*) {
  EnsureOpen();
  QPainter painter(this);
  paintGraphics_.emplace(painter, width(), height());
  struct Done {
    RectControl& c;
    ~Done() {
      c.windowGraphics_.reset();
      c.paintGraphics_.reset();
    }
  } done{*this};
  Event_Paint(*paintGraphics_);
  if (UseFocusRing && hasFocus()) {
    painter.resetTransform();
    painter.setClipping(false);
    DrawFocusRing(painter, rect(), palette());
  }
}

void RectControl::DrawFocusRing(QPainter& p, const QRect& r, const QPalette& palette) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
  p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
  p.restore();
}

namespace {
QPoint globalOf(QMouseEvent* e) {
  return e->globalPosition().toPoint();
}
} // namespace

void RectControl::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  System::MouseEventPosition where(globalOf(e).x(), globalOf(e).y());
  if (e->button() == Qt::RightButton) {
    contextual_ = true;
    tracking_ = Event_MouseDown(at.x(), at.y());
    if (!tracking_) {
      MenuItem base;
      if (Event_ConstructContextualMenu(base, at.x(), at.y()) && base.Count() > 0) {
        const QPoint global = mapToGlobal(at);
        Event_ContextualMenuAction(MenuPresenter::PopUp(base, global.x(), global.y()));
      }
    }
    contextual_ = false;
    e->accept();
    return;
  }
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  contextual_ = false;
  tracking_ = Event_MouseDown(at.x(), at.y());
  e->accept();
}

void RectControl::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  System::MouseEventPosition where(globalOf(e).x(), globalOf(e).y());
  if (e->buttons() == Qt::NoButton)
    Event_MouseMove(at.x(), at.y());
  else if (tracking_)
    Event_MouseDrag(at.x(), at.y());
  e->accept();
}

void RectControl::mouseReleaseEvent(QMouseEvent* e) {
  if (!tracking_ || (e->buttons() & (Qt::LeftButton | Qt::RightButton))) {
    e->accept();
    return;
  }
  tracking_ = false;
  const QPoint at = e->position().toPoint();
  System::MouseEventPosition where(globalOf(e).x(), globalOf(e).y());
  Event_MouseUp(at.x(), at.y());
  e->accept();
}

void RectControl::enterEvent(QEnterEvent* e) {
  Event_MouseEnter();
  QWidget::enterEvent(e);
}

void RectControl::leaveEvent(QEvent* e) {
  Event_MouseExit();
  QWidget::leaveEvent(e);
}

void RectControl::keyPressEvent(QKeyEvent* e) {
  const std::string key = Keyboard::KeyText(*e);
  if (key.empty()) {
    e->ignore();
    return;
  }
  Keyboard::EventModifiers held(e->modifiers());
  if (Event_KeyDown(key))
    e->accept();
  else
    e->ignore();
}

void RectControl::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  Event_GotFocus();
}

void RectControl::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  Event_LostFocus();
}

void RectControl::contextMenuEvent(QContextMenuEvent* e) {
  // The right press itself was the contextual click.
  e->accept();
}

void RectControl::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Faces draw the containers' enabling.
  if (e->type() == QEvent::EnabledChange)
    update();
}

void RectControl::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  Event_Moved();
}

void RectControl::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Event_Resized();
}
