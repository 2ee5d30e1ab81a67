// The framework's Canvas: a control that paints itself in its Paint event,
// which a subclass handles or, when it does not, its owner through Paint.
// Only the GUI thread may touch it.
#pragma once

#include "platform/framework/RectControl.h"

class Canvas : public RectControl {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent = nullptr);

Q_SIGNALS:
  // The canvas paints (control coordinates).
  void Paint(::Graphics& g);

protected:
  void Event_Paint(::Graphics& g) override { Q_EMIT Paint(g); }
};
