/*
 * Gives widget tests a window that is shown and activated on construction, a recorder attached to
 * Quartz contexts through the QuickDraw observer, and helpers that send a bare mouse move or turn
 * a widget into pixels.
 */
#include "tests/uikit/UikitTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "platform/carbon/QuickDraw.h"

namespace uikittest {

// The static local runs the lambda on the first call only, so opening another window does not
// reset a palette a test has changed.
void UseFusion() {
  static const bool done = [] {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    return true;
  }();
  (void)done;
}

TestWindow::TestWindow(int width, int height) {
  UseFusion();
  resize(width, height);
  move(100, 100);
  show();
  activate();
}

void TestWindow::activate() {
  QApplication::setActiveWindow(this);
  activateWindow();
  (void)QTest::qWaitForWindowActive(this, 1000);
}

ContextRecorder::ContextRecorder() {
  SetQDContextObserverForTesting([this](CGContextRef c) { calls.attach(c); });
}

ContextRecorder::~ContextRecorder() {
  // The observer captures this, so it has to be cleared before the recorder goes.
  SetQDContextObserverForTesting(nullptr);
}

void Hover(QWidget& w, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w.mapToGlobal(at)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

QImage Grab(QWidget& w) {
  return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace uikittest
