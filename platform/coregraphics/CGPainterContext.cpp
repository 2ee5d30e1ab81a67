#include "platform/coregraphics/CGPainterContext.h"

#include <QWidget>

namespace {

QImage offscreen(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

} // namespace

CGContextRef CGContextCreateWithPainter(QPainter* painter, QRect area) {
  if (!painter)
    return nullptr;
  return CGContextCreateWithPainterOf([painter] { return painter; }, area);
}

CGContextRef CGContextCreateWithPainterOf(std::function<QPainter*()> painterOf, QRect area) {
  QPainter* painter = painterOf ? painterOf() : nullptr;
  if (!painter || !painter->isActive() || area.isEmpty())
    return nullptr;
  CGContextObject::Surface surface;
  surface.painterOf = std::move(painterOf);
  surface.origin = area.topLeft();
  surface.size = area.size();
  QPaintDevice* device = painter->device();
  if (!device || device->devType() != QInternal::Image) {
    surface.image = offscreen(area.size());
    surface.flushToExternal = true;
  }
  return CFRuntimeCreate<CGContextObject>(std::move(surface));
}

CGContextRef CGContextCreateWithWidget(QWidget* widget) {
  if (!widget || !widget->testAttribute(Qt::WA_WState_InPaintEvent))
    return nullptr;
  if (widget->width() <= 0 || widget->height() <= 0)
    return nullptr;
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(widget))
    return nullptr;
  CGContextObject::Surface surface;
  surface.external = painter.get();
  surface.ownedExternal = std::move(painter);
  surface.size = widget->size();
  surface.image = offscreen(surface.size);
  surface.flushToExternal = true;
  return CFRuntimeCreate<CGContextObject>(std::move(surface));
}

void CGContextEndPainting(CGContextRef c) {
  if (c)
    c->end();
}
