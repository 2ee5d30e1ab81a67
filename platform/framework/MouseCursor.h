// The framework's MouseCursor: a cursor shape a control can show.
#pragma once

#include <QCursor>
#include <memory>

#include "platform/framework/Object.h"

class MouseCursor;
using MouseCursorRef = std::shared_ptr<MouseCursor>;

class MouseCursor : public Object {
public:
  explicit MouseCursor(QCursor cursor = QCursor()) : Cursor(std::move(cursor)) {}
  QCursor Cursor;

  // The framework's named cursors.
  static MouseCursorRef HandOpen() {
    return std::make_shared<MouseCursor>(QCursor(Qt::OpenHandCursor));
  }
  static MouseCursorRef HandClosed() {
    return std::make_shared<MouseCursor>(QCursor(Qt::ClosedHandCursor));
  }
  static MouseCursorRef ArrowNorthwestSoutheast() {
    return std::make_shared<MouseCursor>(QCursor(Qt::SizeFDiagCursor));
  }
  static MouseCursorRef ArrowNortheastSouthwest() {
    return std::make_shared<MouseCursor>(QCursor(Qt::SizeBDiagCursor));
  }
  static MouseCursorRef StandardPointer() {
    return std::make_shared<MouseCursor>(QCursor(Qt::ArrowCursor));
  }
  static MouseCursorRef IBeam() { return std::make_shared<MouseCursor>(QCursor(Qt::IBeamCursor)); }
};
