// What the interface kit's tests share: Fusion's standard palette, a shown
// and active window to hold controls, a recorder behind every Quartz
// context the controls open, and pixel readers of grabbed widgets.
#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>
#include <memory>

#include "tests/graphics/RecordingContext.h"

namespace uikittest {

// Fusion with its standard palette, for the whole test program.
void UseFusion();

// A top-level window, shown, exposed and made the active one.
class TestWindow : public QWidget {
public:
  explicit TestWindow(int width = 400, int height = 300);
  void activate();
};

// Attaches one recorder to every context begun while it lives.
class ContextRecorder {
public:
  ContextRecorder();
  ~ContextRecorder();
  ContextRecorder(const ContextRecorder&) = delete;
  ContextRecorder& operator=(const ContextRecorder&) = delete;
  RecordingContext calls;
};

// The widget as it paints now.
QImage Grab(QWidget& w);

// The mouse moves over the widget with no button held.
void Hover(QWidget& w, QPoint at);

} // namespace uikittest
