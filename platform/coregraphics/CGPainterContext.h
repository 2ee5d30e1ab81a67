// Contexts over the painters of other devices: a framework Graphics' open
// painter, or a widget inside its paint event. Where the painter's device is
// an image the context draws into it (and reads it back for the blend modes
// of its own); otherwise it draws into an image of its own that goes onto the
// painter, at the area's place, when the context ends.
#pragma once

#include <QRect>
#include <functional>

#include "platform/coregraphics/CGContext.h"

class QWidget;

// A context drawing into area (in the painter's device pixels) through an
// active painter; null when the painter is not active or the area is empty.
// The painter must stay open until the context ends.
CGContextRef CGContextCreateWithPainter(QPainter* painter, QRect area);
// The same through whatever painter painterOf answers at each use, for an
// owner that may end its painter and open a new one in between.
CGContextRef CGContextCreateWithPainterOf(std::function<QPainter*()> painterOf, QRect area);
// A context drawing into the whole widget: only while the widget is in its
// paint event (also when it paints onto an image for a grab); null otherwise.
CGContextRef CGContextCreateWithWidget(QWidget* widget);
// Finishes a context made by one of the two: its drawing reaches the painter
// and nothing drawn later does. Releases nothing.
void CGContextEndPainting(CGContextRef c);
