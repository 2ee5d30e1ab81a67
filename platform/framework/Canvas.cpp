#include "platform/framework/Canvas.h"

Canvas::Canvas(QWidget* parent) : RectControl(parent) {}
