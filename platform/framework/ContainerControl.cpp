#include "platform/framework/ContainerControl.h"

ContainerControl::ContainerControl(QWidget* parent) : RectControl(parent) {}
