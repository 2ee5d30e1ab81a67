// The framework's Canvas: a control that paints itself in its Paint event.
// Only the GUI thread may touch it.
#pragma once

#include "platform/framework/RectControl.h"

class Canvas : public RectControl {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent = nullptr);
};
