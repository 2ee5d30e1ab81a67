// The framework's ContainerControl: a control that holds controls of its own,
// which measure their Left and Top from its top-left corner.
// Only the GUI thread may touch it.
#pragma once

#include "platform/framework/RectControl.h"

class ContainerControl : public RectControl {
  Q_OBJECT
public:
  explicit ContainerControl(QWidget* parent = nullptr);
};
